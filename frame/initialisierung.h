#pragma once

#include "platform/ui/form.h"

namespace platform {
class BitBtn;
class Button;
class Edit;
class GroupBox;
class Label;
class RadioGroup;
} // namespace platform

// The settings window, module "Initialisierung": a password prompt decides the access level,
// the level decides which settings it shows; OK tests the data path, writes INIT.IND and
// refreshes the main window's status panels. It also changes the password of the level logged
// in, chooses the picture folder and opens the printer set-up.
class TInitialisierung final : public platform::Form {
    Q_OBJECT

public:
    explicit TInitialisierung(QWidget* owner);

private:
    void FormCreate(QObject* sender);
    void FormActivate(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    void EditEnter(QObject* sender);
    void EditExit(QObject* sender);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);

    void CreateControls();
    // One setting: an edit inside a captioned group box.
    platform::Edit* AddEditInGroup(platform::GroupBox*& group, const QString& groupName, const QString& caption,
                                   const QString& editName, const QRect& groupBounds, const QRect& editBounds,
                                   int tabOrder);
    // Shows the prompt dialog with a masked edit; false when it was not confirmed.
    bool Prompt(QWidget* owner, const QString& question, QString& entry);
    // The first shown setting whose text cannot go into its slot, refused with a message.
    bool RefuseUnstorableText();

    platform::RadioGroup* RadioGroup1 = nullptr;   // slot 1
    platform::RadioGroup* RadioGroup2 = nullptr;   // slot 2
    platform::RadioGroup* RadioGroup3 = nullptr;   // slot 3
    platform::GroupBox* GroupBox11 = nullptr;
    platform::Edit* Edit11 = nullptr;              // slot 14, data path
    platform::GroupBox* GroupBox12 = nullptr;
    platform::Label* Label4 = nullptr;             // picture folder
    platform::GroupBox* GroupBox2 = nullptr;
    platform::Edit* Edit2 = nullptr;               // slot 6, user name
    platform::GroupBox* GroupBox1 = nullptr;
    platform::Edit* Edit1 = nullptr;               // slot 5, article-number length
    platform::GroupBox* GroupBox10 = nullptr;
    platform::Edit* Edit10 = nullptr;              // slot 13, article-description length
    platform::GroupBox* GroupBox9 = nullptr;
    platform::Edit* Edit9 = nullptr;               // slot 12, program name
    platform::GroupBox* GroupBox6 = nullptr;
    platform::Edit* Edit6 = nullptr;               // slot 9, status text
    platform::RadioGroup* RadioGroup5 = nullptr;   // slot 4
    platform::GroupBox* GroupBox8 = nullptr;
    platform::Edit* Edit8 = nullptr;               // slot 11, version
    platform::Button* Button1 = nullptr;           // printer set-up
    platform::Button* Button2 = nullptr;           // password change
    platform::Button* Button3 = nullptr;           // picture folder
    platform::BitBtn* BitBtn1 = nullptr;           // OK
    platform::BitBtn* BitBtn2 = nullptr;           // Abbruch
};
