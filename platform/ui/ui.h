#pragma once

// The whole window layer at once, for window classes.
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/menus.h"
#include "platform/ui/opendialog.h"
#include "platform/ui/picture.h"
#include "platform/ui/printer.h"
#include "platform/ui/strings.h"
#include "platform/ui/uitypes.h"
