/*
 * Offers three buttons, each of which stores a table name in the shared PrintTableName and closes
 * the dialog. That variable is the only result: closing the window without a button leaves its
 * earlier value, so a caller can't tell the two cases apart from the name alone.
 */
#include "printing/druckausw.h"

#include "platform/ui/builder.h"
#include "printing/printstate.h"

using namespace platform;

Tdruckausw::Tdruckausw(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("druckausw"));
    SetCaption(QStringLiteral("Auswahl"));
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(340, 255);
    SetFont(MakeFont(QStringLiteral("System"), 16));

    const FormBuilder form(this);
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Adressdatenbank"), 80, 24, 169, 35, 0);
    Button2 = form.Place<Button>(QStringLiteral("Button2"), QStringLiteral("Objektdatenbank"), 80, 70, 169, 35, 1);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("Auftrag"), 80, 120, 169, 33, 2);
    Button1->OnClick = Handler(this, &Tdruckausw::Button1Click);
    Button2->OnClick = Handler(this, &Tdruckausw::Button2Click);
    Button3->OnClick = Handler(this, &Tdruckausw::Button3Click);
    OnCreate = Handler(this, &Tdruckausw::FormCreate);
    RunCreate();
}

// Read once, while the constructor runs, so PrintFromOrder has to be set before the dialog is
// created; a later change doesn't reach Button3.
void Tdruckausw::FormCreate(QObject*) { Button3->SetEnabled(PrintFromOrder); }

void Tdruckausw::Button1Click(QObject*) {
    PrintTableName = AddressTable;
    Close();
}

void Tdruckausw::Button2Click(QObject*) {
    PrintTableName = ObjectTable;
    Close();
}

void Tdruckausw::Button3Click(QObject*) {
    PrintTableName = OrderPrintTable;
    Close();
}
