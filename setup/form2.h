#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

// The prompt window: the source drive and the installation folder, OK installs, Abbruch ends.
class TForm2 final : public platform::Form {
    Q_OBJECT

public:
    explicit TForm2(QWidget* owner);
    ~TForm2() override;

    // Creates the program group "Tradomo" with an item for the program in folder (ending in "/").
    void creategrp(const QString& folder);

    platform::Label* Label2;
    platform::Edit* LW;
    platform::Label* Label1;
    platform::Edit* DIR;
    platform::BitBtn* BitBtn1;
    platform::BitBtn* BitBtn2;

private:
    void FormCreate(QObject* sender);
    void BitBtn1Click(QObject* sender);
    void BitBtn2Click(QObject* sender);
    void FormClose(QObject* sender, platform::CloseAction& action);
    bool FolderTest(const QString& folder);
};
