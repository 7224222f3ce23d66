#pragma once

// Where tests stand in for the machine, the user and the clock. Each seam takes an empty function
// (a script: its end) to put the real behaviour back.
//
//   platform::SetProgramStarter     how programs and documents start
//   platform::SetClock              the date and time that order numbers and stamps use
//   SetPadByteDraw                  the pad bytes that INIT.IND's slots are stored with
//   platform::SetFormPrintHandler   what printing a window's image does
//   platform::DialogScript          the answers to message boxes, modal forms and common dialogs
//
// Everything else a test changes goes through the windows, the files and the frame's globals
// (ResetFrameGlobals).

#include "formats/settingsfile.h"
#include "frame/globals.h"
#include "platform/core/clock.h"
#include "platform/core/process.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
