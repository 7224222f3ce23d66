/*
 * Moves field names between two list boxes and turns the chosen ones into the columns of a dBase
 * table. FormCreate opens Table1 and fills ListBox1, the buttons shift lines through MoveLines,
 * and Button5Click looks up the names left in ListBox2 as fields of the same Table1. The export
 * then runs over Table1 up to twice: once to measure floating-point numbers, if any are chosen,
 * and once to write the rows.
 */
#include "printing/dbaseexp.h"

#include "frame/globals.h"
#include "frame/modules.h"
#include "platform/core/files.h"
#include "platform/db/dbasetable.h"
#include "platform/ui/builder.h"
#include "platform/ui/ui.h"

#include <optional>
#include <vector>

using namespace platform;

namespace {

const QString AddressTable = QStringLiteral("ADRESSEN.DB");
const QString ExportTable = QStringLiteral("EXPORT.DBF");
const QString ExportIndex = QStringLiteral("Index_1");
const QString NoFieldsMessage = QStringLiteral("Bitte zuerst Datenfelder auswählen!");
// The limit and the cut differ: a name of 10 characters stays whole, but one of 11 drops to 8, not
// to 10.
constexpr int DBaseNameLength = 10;
constexpr int ShortenedNameLength = 8;

// Walks from from's first line; a moved line leaves its place to the next, so the walk stays.
void MoveLines(ListBox& from, ListBox& to, bool selectedOnly) {
    int i = 0;
    // The count is read afresh on each pass because the list shrinks. With A, B, C and A and C
    // selected, A goes at 0, B is then at 0 and is skipped, and C goes at 1. The two lists must be
    // different ones: moving everything from a list into itself would never empty it.
    while (i < from.Items().Count()) {
        if (selectedOnly && !from.Selected(i)) {
            ++i;
            continue;
        }
        to.Items().Add(from.Items().Get(i));
        from.Items().Delete(i);
    }
}

// Decides which columns are measured and written as numbers; fields of other types are exported as
// their text.
bool IsFloating(const Field& field) {
    return field.DataType() == FieldType::Float || field.DataType() == FieldType::Currency;
}

} // namespace

QString DBaseFieldName(const QString& name, int maxLength) {
    return name.length() > maxLength ? name.left(ShortenedNameLength) : name;
}

TDBASEEXP::TDBASEEXP(QWidget* owner) : Form(owner, FormStyle::MDIChild) {
    SetName(ModuleName::DBASEExport);
    SetCaption(QStringLiteral("DBASEEXP"));
    SetClientSize(427, 376);
    SetFont(MakeFont(QStringLiteral("System"), 13));
    // Not scaled: shown at its design size.
    SetWindowState(WindowState::Normal);

    const FormBuilder form(this);
    GroupBox1 = form.Place<GroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Datenfelder"), 16, 8, 385, 289);
    const FormBuilder group(GroupBox1);
    const auto fieldList = [&](const QString& name, int left) {
        auto* list = group.Place<ListBox>(name, left, 56, 153, 226);
        // Sorting means that the order of clicks doesn't set the order of the lines. For ListBox2
        // it also settles the column order of the export, and so which field is indexed.
        list->SetSorted(true);
        list->SetMultiSelect(true);
        list->SetItemHeight(16);
        list->SetIntegralHeight(true);
        return list;
    };
    const auto centredLabel = [&](const QString& name, const QString& caption, int left) {
        auto* label = group.Place<Label>(name, caption, left, 32, 153, 16);
        label->SetAlignment(Alignment::Center);
        return label;
    };
    Label1 = centredLabel(QStringLiteral("Label1"), QStringLiteral("Vorhanden:"), 8);
    ListBox1 = fieldList(QStringLiteral("ListBox1"), 8);
    Button1 = group.Place<Button>(QStringLiteral("Button1"), QStringLiteral(">"), 176, 72, 33, 33);
    Button2 = group.Place<Button>(QStringLiteral("Button2"), QStringLiteral(">>"), 176, 112, 33, 33);
    Button3 = group.Place<Button>(QStringLiteral("Button3"), QStringLiteral("<"), 176, 152, 33, 33);
    Button4 = group.Place<Button>(QStringLiteral("Button4"), QStringLiteral("<<"), 176, 192, 33, 33);
    Label2 = centredLabel(QStringLiteral("Label2"), QStringLiteral("Verwendet:"), 224);
    ListBox2 = fieldList(QStringLiteral("ListBox2"), 224);
    Button5 = form.Place<Button>(QStringLiteral("Button5"), QStringLiteral("Exportieren"), 88, 304, 89, 33);
    Button6 = form.Place<Button>(QStringLiteral("Button6"), QStringLiteral("Abbrechen"), 248, 304, 89, 33);

    Button1->OnClick = Handler(this, &TDBASEEXP::Button1Click);
    Button2->OnClick = Handler(this, &TDBASEEXP::Button2Click);
    Button3->OnClick = Handler(this, &TDBASEEXP::Button3Click);
    Button4->OnClick = Handler(this, &TDBASEEXP::Button4Click);
    Button5->OnClick = Handler(this, &TDBASEEXP::Button5Click);
    Button6->OnClick = Handler(this, &TDBASEEXP::Button6Click);
    OnCreate = Handler(this, &TDBASEEXP::FormCreate);
    OnClose = Handler(this, &TDBASEEXP::FormClose);
    // Must stay last: FormCreate fills the list boxes, so they and the OnCreate handler have to be
    // in place.
    RunCreate();
}

TDBASEEXP::~TDBASEEXP() = default;

// The export table is written afresh by each export, so only the address table is opened here.
void TDBASEEXP::FormCreate(QObject*) {
    Table1.Close();
    Table1.SetDatabaseName(DataFolder);
    Table1.SetTableName(AddressTable);
    Table1.Open();
    ListBox1->Items().Clear();
    ListBox2->Items().Clear();
    QStringList names;
    for (int i = 0; i < Table1.FieldCount(); ++i) {
        Field* field = Table1.Fields(i);
        // Memo fields are never offered, so the export doesn't have to deal with them.
        if (field->DataType() != FieldType::Memo) names.append(field->FieldName());
    }
    ListBox1->Items().AddStrings(names);
}

void TDBASEEXP::FormClose(QObject*, CloseAction& action) { action = CloseAction::Free; }

void TDBASEEXP::Button1Click(QObject*) { MoveLines(*ListBox1, *ListBox2, true); }

void TDBASEEXP::Button2Click(QObject*) { MoveLines(*ListBox1, *ListBox2, false); }

void TDBASEEXP::Button3Click(QObject*) { MoveLines(*ListBox2, *ListBox1, true); }

void TDBASEEXP::Button4Click(QObject*) { MoveLines(*ListBox2, *ListBox1, false); }

// The new table and its index are written beside the old export and take its place only when
// complete, so a failed export keeps the previous one whole and leaves the window open.
void TDBASEEXP::Button5Click(QObject*) {
    if (ListBox2->Items().Count() == 0) {
        ShowMessage(NoFieldsMessage);
        Close();
        return;
    }
    // Long work: every address is read, the numbers' twice.
    const HourglassCursor hourglass;
    const QStringList chosen = ListBox2->Items().ToStringList();
    // Position i means the same field in chosen, sources, layouts and fields, and is also its
    // column number in Table2. The fields are looked up once and give the values of whichever
    // record Table1 stands on.
    std::vector<Field*> sources;
    for (const QString& name : chosen) sources.push_back(Table1.FieldByName(name));

    // A number field gets the decimals its values need, so they are read once before.
    std::vector<std::optional<DBaseNumberLayout>> layouts(sources.size());
    bool floating = false;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!IsFloating(*sources[i])) continue;
        layouts[i].emplace();
        floating = true;
    }
    // Without a floating-point column the measuring pass is skipped. Null values don't count
    // towards a layout.
    if (floating) {
        for (Table1.First(); !Table1.Eof(); Table1.Next()) {
            for (size_t i = 0; i < sources.size(); ++i)
                if (layouts[i] && !sources[i]->IsNull()) layouts[i]->Take(sources[i]->AsFloat());
        }
    }

    QList<DBaseField> fields;
    for (size_t i = 0; i < sources.size(); ++i) {
        const QString name = DBaseFieldName(chosen[static_cast<qsizetype>(i)], DBaseNameLength);
        // The pointer leads into layouts, which must not be resized while it is in use.
        fields.append(DBaseFieldFor(name, *sources[i], layouts[i] ? &*layouts[i] : nullptr));
    }
    // The 0 is the position of the indexed column in fields, the first line of ListBox2.
    DBaseTableWriter Table2(ResolveFile(DataFolder, ExportTable), fields, DBaseIndexDef{ExportIndex, 0});
    // Going back to the first record is essential, as the measuring pass leaves Table1 at its end.
    for (Table1.First(); !Table1.Eof(); Table1.Next()) {
        Table2.Append();
        // Numbers go as their values, with the digits their text would show.
        for (size_t i = 0; i < sources.size(); ++i) {
            const Field& source = *sources[i];
            // A null number is not set at all, so it isn't written as 0.
            if (!layouts[i]) Table2.SetAsString(static_cast<int>(i), source.AsString());
            else if (!source.IsNull()) Table2.SetAsFloat(static_cast<int>(i), source.AsFloat());
        }
    }
    Table2.Commit();
    Close();
}

void TDBASEEXP::Button6Click(QObject*) { Close(); }
