#include "installation/tabledefs.h"

#include <stdexcept>

namespace installation {

namespace {

using platform::FieldType;

InstalledField Text(const QString& name, int size, const QString& label = {}) {
    return {{name, FieldType::String, size, 0}, label};
}
InstalledField Number(const QString& name, const QString& label = {}) { return {{name, FieldType::Float, 0, 12}, label}; }
InstalledField Money(const QString& name, const QString& label = {}) { return {{name, FieldType::Currency, 0, 12}, label}; }
InstalledField Whole(const QString& name, const QString& label = {}) { return {{name, FieldType::Integer, 0, 6}, label}; }
InstalledField Day(const QString& name, const QString& label = {}) { return {{name, FieldType::Date, 0, 10}, label}; }
InstalledField LongText(const QString& name) { return {{name, FieldType::Memo, 0, 0}, {}}; }

// File names of attachments: the copy's name in the picture folder, or a full path.
InstalledField Attachment(const QString& name) { return Text(name, 254); }

InstalledTable Table(const QString& name, const QStringList& key, const std::vector<InstalledField>& fields,
                     bool hasCatalogue = false) {
    InstalledTable table;
    table.definition.name = name;
    table.definition.primaryKey = key;
    for (const InstalledField& f : fields) {
        table.definition.fields.append(f.field);
        table.labels.push_back(f.label);
    }
    table.hasCatalogue = hasCatalogue;
    return table;
}

// Addresses: customers, suppliers, representatives, members and others. The number is five
// characters, its first the kind digit.
InstalledTable Adressen() {
    return Table("ADRESSEN.DB", {"Adressnr"},
                 {
                     Text("Art", 15, "Art"),
                     Text("Adressnr", 5, "Adr.-Nr."),
                     Text("Anrede", 20, "Anrede"),
                     Text("Titel", 20, "Titel"),
                     Text("Index", 20, "Index"),
                     Text("Name1", 40, "Name"),
                     Text("Name2", 40, "Name 2"),
                     Text("Strasse", 40, "Straße"),
                     Text("Ort", 40, "Ort"),
                     Text("LKZ", 3, "LKZ"),
                     Text("PLZ", 6, "PLZ"),
                     Text("Vorwahl", 10, "Vorwahl"),
                     Text("Tel1", 20, "Telefon 1"),
                     Text("Tel2", 20, "Telefon 2"),
                     Text("Fax", 20, "Fax"),
                     Text("Ansprechpartner", 40, "Ansprechpartner"),
                     Text("ZArt", 30, "Zahlungsmodus"),
                     Text("Lieferart", 30, "Liefermodus"),
                     Text("Preisgruppe", 15, "Preisgruppe"),
                     Money("KtoStand", "Kontostand"),
                     Money("Umsatz", "Umsatz"),
                     Money("Limit", "Kreditlimit"),
                     Day("Letztebew", "Letzte Bewegung"),
                     LongText("Memo"),
                     LongText("Objekte"),
                     Attachment("Bildname"),
                 },
                 true);
}

// Articles; the order window takes ARTNR, BEZ1, BEZ2, EINHEIT and VKPREIS into its positions.
InstalledTable Artikel() {
    return Table("ARTIKEL.DB", {"ARTNR"},
                 {
                     Text("ARTNR", 20),
                     Text("BEZ1", 40),
                     Text("BEZ2", 40),
                     Number("MWST"),
                     Text("EINHEIT", 10),
                     Number("MENGE"),
                     Money("VKPREIS"),
                     Text("PREISPER", 10),
                     Text("LAGERORT", 20),
                     Text("ERLKTO", 10),
                     Text("WARENGR", 20),
                     Text("KOSTSTELLE", 10),
                     Text("KOSTART", 10),
                     Money("EKPREIS"),
                     Money("EKMISCH"),
                     Number("SOLLMENGE"),
                     Number("ISTMENGE"),
                     Number("WARENBEST"),
                     Text("EANCODE", 13),
                     Text("LIEFNR", 5),
                     Text("LIEFERANT", 40),
                     Text("MIETE", 15),
                     LongText("LANGTEXT"),
                     Attachment("BILDNAME"),
                 });
}

// Objects: free numbers from the object window, archive numbers from the archive; ARTNR stays the
// first field, since copying an object copies every field after it.
InstalledTable Objekt() {
    return Table("OBJEKT.DB", {"ARTNR"},
                 {
                     Text("ARTNR", 20, "Objekt-Nr."),
                     Number("MWST", "MwSt (%)"),
                     Text("EINHEIT", 10, "Einheit"),
                     Text("BEZ1", 40, "Bezeichnung"),
                     Text("BEZ2", 40, "Bezeichnung 2"),
                     Money("VKPREIS", "Wert"),
                     Number("MIETE", "Anteil"),
                     Whole("INTERVTAGE", "Intervall"),
                     Text("INTERVALL", 10, "Intervalleinheit"),
                     LongText("LANGTEXT"),
                     Attachment("BILDNAME"),
                     Text("ADRESSNR", 5, "Adr.-Nr. Eigentümer"),
                 },
                 true);
}

// The firm's own record; it has no key and is shown in the order it was entered.
InstalledTable Firma() {
    std::vector<InstalledField> fields{
        Text("Name1", 40),   Text("Name2", 40), Text("Name3", 40), Text("Strasse", 40), Text("LKZ", 3),
        Text("PLZ", 6),      Text("Ort", 40),   Text("Tel", 25),   Text("Fax", 25),     Text("Ansprech", 40),
    };
    for (const char* n : {"1", "2", "3"}) {
        fields.push_back(Text(QStringLiteral("Bank") + n, 40));
        fields.push_back(Text(QStringLiteral("KTO") + n, 22)); // room for an IBAN
        fields.push_back(Text(QStringLiteral("BLZ") + n, 11)); // or a BIC
    }
    fields.push_back(Attachment("Bildname"));
    return Table("FIRMA.DB", {}, fields);
}

InstalledTable Auftrag() {
    return Table("AUFTRAG.DB", {"AUFTRNR"},
                 {
                     Text("AUFTRNR", 12),
                     Text("KDNR", 5),
                     Text("KDNAME", 40),
                     Text("DATUM", 6),
                     Money("GESPREIS"),
                     Money("MARGE"),
                 });
}

// The positions of an order; the print buffer has the same fields. POS is the order number and the
// position number (up to five digits).
std::vector<InstalledField> PositionFields() {
    return {
        Text("AUFTRNR", 12, "Auftr.-Nr."),
        Text("POS", 17, "Position"),
        Text("ARTNR", 20, "Art.-Nr."),
        Text("BEZ1", 40, "Bezeichnung"),
        Text("BEZ2", 40, "Bezeichnung 2"),
        Number("MENGE", "Menge"),
        Text("EHT", 10, "Einheit"),
        Number("RABATT", "Rabatt %"),
        Money("EINZELPREIS", "Einzelpreis"),
        Money("GESPREIS", "Gesamtpreis"),
    };
}

InstalledTable Pos() { return Table("POS.DB", {"POS"}, PositionFields()); }

// No key: the buffer prints its positions in the order the order window wrote them.
InstalledTable Drucken() { return Table("DRUCKEN.DB", {}, PositionFields(), true); }

// The names of the ten archives, in one record.
InstalledTable Archiv() {
    std::vector<InstalledField> fields{Whole("IdArchi")};
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
        fields.push_back(Text(QStringLiteral("ArchiText") + n, 20));
    InstalledTable table = Table("ARCHIV.DB", {"IdArchi"}, fields);
    table.records.push_back({{"IdArchi", "1"}});
    return table;
}

// The captions of the 36 folders of each archive: one record per archive, in archive order.
InstalledTable Ordner() {
    std::vector<InstalledField> fields{Whole("Archiv")};
    for (int f = 1; f <= 36; ++f) fields.push_back(Text(QStringLiteral("Otext%1").arg(f), 20));
    InstalledTable table = Table("ORDNER.DB", {"Archiv"}, fields);
    for (int a = 1; a <= 10; ++a) table.records.push_back({{"Archiv", QString::number(a)}});
    return table;
}

// The captions of the 36 topics of each folder: one record per archive and folder, archive by
// archive, folder by folder.
InstalledTable Themen() {
    std::vector<InstalledField> fields{Whole("Archiv"), Whole("Ordner")};
    for (int t = 1; t <= 36; ++t) fields.push_back(Text(QStringLiteral("Ttext%1").arg(t), 20));
    InstalledTable table = Table("THEMEN.DB", {"Archiv", "Ordner"}, fields);
    for (int a = 1; a <= 10; ++a)
        for (int f = 1; f <= 36; ++f)
            table.records.push_back({{"Archiv", QString::number(a)}, {"Ordner", QString::number(f)}});
    return table;
}

// Keywords of archived objects: a piece of the object's long text each.
InstalledTable Stwort() {
    return Table("STWORT.DB", {"Archivnr", "Stichwort"}, {Text("Archivnr", 20), Text("Stichwort", 255)});
}

} // namespace

const std::vector<InstalledTable>& InstalledTables() {
    static const std::vector<InstalledTable> tables{
        Adressen(), Artikel(), Objekt(), Firma(), Auftrag(), Pos(), Drucken(), Archiv(), Ordner(), Themen(), Stwort(),
    };
    return tables;
}

const InstalledTable& InstalledTableNamed(const QString& tableName) {
    for (const InstalledTable& table : InstalledTables())
        if (table.definition.name.compare(tableName, Qt::CaseInsensitive) == 0) return table;
    throw std::out_of_range("no installed table " + tableName.toStdString());
}

std::vector<CatalogueEntry> CatalogueEntries(const InstalledTable& table) {
    std::vector<CatalogueEntry> entries;
    for (qsizetype i = 0; i < table.definition.fields.size(); ++i) {
        const QString& label = table.labels[static_cast<std::size_t>(i)];
        if (!label.isEmpty()) entries.push_back({table.definition.fields[i].name, label});
    }
    return entries;
}

} // namespace installation
