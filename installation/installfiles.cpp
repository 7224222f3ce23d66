/*
 * Supplies the starting contents of a new installation as plain values: the choice lists, the menu
 * lines and the settings record. Nothing is read or written here; storing the results is left to
 * the caller. The functions do not depend on each other and can be called in any order.
 */
#include "installation/installfiles.h"

namespace installation {

// Built on the first call and kept afterwards, so the returned reference stays valid and callers
// share one copy. The address window fills its boxes by the section names ADR1 to ADR5.
const std::vector<ChoiceSection>& ChoiceSections() {
    static const std::vector<ChoiceSection> sections{
        // article window: VAT rate, unit, price per, kind
        {"ARTB1", {"19", "7", "0"}},
        {"ARTB2", {"Stück", "Std.", "kg", "g", "m", "m²", "l", "Paket", "Karton", "Satz", "pauschal"}},
        {"ARTB3", {"1", "10", "100", "1000"}},
        {"ARTB4", {"Kauf", "Miete", "Leasing", "Dienstleistung"}},
        // address window: kind, salutation, terms of payment, terms of delivery, price group
        {"ADR1", {"Kunde", "Lieferant", "Vertreter", "Mitglied", "Interessent", "Mitarbeiter", "Behörde", "Sonstige"}},
        {"ADR2", {"Herr", "Frau", "Firma", "Familie", "Eheleute", "Herr Dr.", "Frau Dr."}},
        {"ADR3", {"sofort netto", "8 Tage netto", "14 Tage 2 % Skonto", "30 Tage netto", "Vorkasse", "Lastschrift",
                  "Barzahlung"}},
        {"ADR4", {"Abholung", "Post", "Paketdienst", "Spedition", "Kurier", "frei Haus"}},
        {"ADR5", {"Endkunde", "Händler", "Großhandel", "Sonderpreis"}},
        // object window: VAT rate, unit, interval
        {"OBJB1", {"19", "7", "0"}},
        {"OBJB2", {"Stück", "Std.", "Tag", "Woche", "Monat", "Jahr", "m²", "Satz", "pauschal"}},
        {"OBJB3", {"Tage", "Wochen", "Monate", "Jahre"}},
    };
    return sections;
}

// The second number is the place within the group. It starts again at 1 after an empty line, and
// separators take a place too: 102,2 is followed by 0,3,- and then 103,4. An insertion means
// renumbering the rest of its group.
QStringList MenuFileLines() {
    return {
        // Programme
        "101,1,&Auftrag",
        "102,2,A&rchivierung",
        "0,3,-",
        "103,4,&Lager",
        "104,5,&Stückliste",
        "105,6,R&echnung",
        "106,7,&Warenwirtschaft",
        "0,8,-",
        "999,9,&Beenden",
        "",
        // Daten
        "111,1,&Firmenstamm",
        "110,2,&Adressen",
        "108,3,A&rtikelstamm",
        "109,4,&Objektstamm",
        "0,5,-",
        "120,6,&dBase-Export der Adressen",
        "118,7,&Konvertierung",
        "119,8,&Bilder-CD",
        "",
        // Ausdrucke
        "113,1,&Listen drucken",
        "112,2,&Druckbild gestalten",
        "",
        // Optionen
        "107,1,&Initialisierung",
        "",
        // Hilfe
        "200,1,&Hilfe zur Archivierung",
    };
}

TSettingsRecord DefaultSettings(const QString& dataFolder, const QString& pictureFolder) {
    TSettingsRecord settings;
    settings.printStyle = 0;    // with letterhead
    settings.vatMode = 0;       // exclusive
    settings.bookingType = 1;   // invoice
    settings.multiUser = 1;     // single user
    settings.articleNumberLength = "5";
    settings.descriptionLength = "40";
    settings.statusText = "Einzelplatz";
    settings.version = "1.0";
    settings.programName = "Tradomo";
    // Both paths go in as passed; their length is not checked here.
    settings.dataPath = dataFolder;
    settings.pictureFolder = pictureFolder;
    return settings;
}

} // namespace installation
