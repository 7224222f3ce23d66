/*
 * Works the archive window as a user does, with clicks, typed text and keys, and reads the results
 * back from its controls or from the stored tables. The archive's state is global and outlives the
 * window, so the fixture resets it before and after a test. Helpers that press, focus or read
 * controls need the window opened first; those that read tables need just the world.
 */
#pragma once

#include "archiving/archivestate.h"
#include "archiving/archivierung.h"
#include "frame/globals.h"
#include "platform/ui/ui.h"
#include "tests/support/keys.h"
#include "tests/support/windowtests.h"

#include <QApplication>
#include <QTest>
#include <ostream>

// GoogleTest finds these printers by the argument's namespace, so they stand in the global one,
// beside the Qt types; inside archivetest they would not be found.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{' << list.join(QStringLiteral("|")).toStdString() << '}';
}

namespace archivetest {

// The archive window in a fresh world, with the state of the archive as at program start.
class ArchiveWindowTest : public testsupport::WindowTest<TArchivierung> {
protected:
    ArchiveWindowTest() {
        ResetArchiveState();
        // Six characters are the three of the prefix and three sheet digits, as in 1AB002.
        SettingsRecord.articleNumberLength = "6";
        SettingsRecord.descriptionLength = "40";
    }
    ~ArchiveWindowTest() override { ResetArchiveState(); }

    QString Text(const char* name) const { return Find<platform::Edit>(name)->Text(); }
    QString Mode() const { return Find<platform::Label>("Label25")->Caption(); }
    QWidget* Selector(const char* name) const { return window->findChild<QWidget*>(name); }
    // A name without a widget gives false here, not a crash.
    bool SelectorShown(const char* name) const { return Selector(name) && Selector(name)->isVisible(); }

    // "Neues &Objekt", the prefix typed into the number, then Enter.
    void NewObject(const QString& prefix) {
        ClickButton("Button2");
        testsupport::TypeText(prefix);
        testsupport::PressKey(Qt::Key_Return);
    }
    void Focus(const char* name) {
        Ctl(name)->SetFocus();
        QApplication::processEvents();
    }
    // PageDown starts the search from the focused field. With empty text the field is not cleared:
    // what it already holds is searched.
    void SearchIn(const char* name, const QString& text) {
        Focus(name);
        if (!text.isEmpty()) testsupport::TypeText(text);
        testsupport::PressKey(Qt::Key_PageDown);
    }
    // The number typed as a user does: a search left with Esc makes the number edit writable.
    void TypeNumber(const QString& number) {
        // The extra record gives the search an object to find even in an empty table. It is added
        // once and stays, so a test that lists OBJEKT.DB after this call has to expect ZZZZZZZ.
        if (Object("ZZZZZZZ", "ARTNR") != "ZZZZZZZ") world.AddRecord("OBJEKT.DB", {{"ARTNR", "ZZZZZZZ"}});
        SearchIn("DBEdit2", QString());
        testsupport::PressKey(Qt::Key_Escape);
        Focus("DBEdit1");
        testsupport::TypeText(number);
    }

    QString Object(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "OBJEKT.DB", "ARTNR", number, field);
    }
    QString Address(const QString& number, const QString& field) const {
        return testsupport::StoredValue(world, "ADRESSEN.DB", "Adressnr", number, field);
    }
    QStringList Column(const QString& table, const QString& field) const {
        QStringList values;
        for (const auto& record : world.Records(table)) values << record.value(field);
        return values;
    }
    QStringList Keywords() const {
        QStringList words;
        for (const auto& record : world.Records("STWORT.DB"))
            words << record.value("Archivnr") + ":" + record.value("Stichwort");
        return words;
    }
};

} // namespace archivetest
