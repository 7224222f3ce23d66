/*
 * Holds the state the windows share and moves the settings between it and INIT.IND. Reading sets
 * both picture folders from the record; writing stores the chosen one.
 */
#include "frame/globals.h"

TKantorex* MainWindow = nullptr;
QString ProgramFolder;
QString DataFolder;

TSettingsRecord SettingsRecord;
TSettingsImage SettingsImage{};
// Refers to the member inside SettingsRecord and stays valid because ResetFrameGlobals assigns to
// that object instead of replacing it.
QString& UserName = SettingsRecord.userName;
QString PictureFolder;
QString PictureFolderChoice;

std::int16_t AccessLevel = 0;
QString CurrentPassword;
bool DirChoiceCancelled = false;

bool PromptConfirmed = false;
QString ViewerFile;

bool PrintFromOrder = false;

QString ReadSettingsFile(std::vector<int>* corruptSlots) {
    ReadSettings(ProgramFolder, SettingsRecord, SettingsImage, corruptSlots);
    PictureFolder = SettingsRecord.pictureFolder;
    PictureFolderChoice = SettingsRecord.pictureFolder;
    return SettingsRecord.programName;
}

void WriteSettingsFile() {
    // Works on a copy, so an error from WriteSettings leaves the picture folder in SettingsRecord
    // unchanged.
    TSettingsRecord stored = SettingsRecord;
    stored.pictureFolder = PictureFolderChoice;
    WriteSettings(ProgramFolder, stored, SettingsImage);
    SettingsRecord.pictureFolder = PictureFolderChoice;
}

void ResetFrameGlobals() {
    MainWindow = nullptr;
    ProgramFolder.clear();
    DataFolder.clear();
    SettingsRecord = TSettingsRecord{};
    SettingsImage.fill(0);
    PictureFolder.clear();
    PictureFolderChoice.clear();
    AccessLevel = 0;
    CurrentPassword.clear();
    DirChoiceCancelled = false;
    PromptConfirmed = false;
    ViewerFile.clear();
    PrintFromOrder = false;
}
