/*
 * Shows one record of THEMEN.DB as 36 cards, each edit bound to one of the fields Ttext1 to
 * Ttext36. FormShow picks the record from ChosenArchive and ChosenFolder, so both must be set
 * before the window is shown. A click on a card or its tab, or entering its edit, writes
 * ChosenTopic. "OK" insists on that choice before it posts and calls CompleteArchiveNumber, while
 * "Abbruch" just posts and hides.
 */
#include "archiving/themen.h"

#include "archiving/archivestate.h"
#include "archiving/selectorframe.h"
#include "frame/recordwindow.h"
#include "platform/ui/builder.h"
#include "platform/ui/dbctrls.h"
#include "platform/ui/dialogs.h"

using namespace platform;

namespace {
const QString NoTopicMessage = QStringLiteral("Bitte zuerst ein Thema auswählen!");
constexpr int Rows = 6;
constexpr int CardWidth = 150;
constexpr int CardHeight = 73;
constexpr int TabHeight = 20;
constexpr std::array<int, Rows> ColumnLefts{24, 112, 200, 288, 376, 464};
constexpr std::array<int, Rows> OddColumnTops{16, 72, 128, 192, 256, 312};
constexpr int EvenColumnDrop = 24;
} // namespace

TThemen::TThemen(QWidget* owner) : Form(owner) {
    SetName(QStringLiteral("Themen"));
    SetFont(MakeFont(QStringLiteral("System"), 13));
    QWidget* client = PlaceSelectorClient(*this, QStringLiteral("Themen"), 644, 484);
    Table1.SetTableName(QStringLiteral("THEMEN.DB"));
    DataSource1.SetDataSet(&Table1);

    const FormBuilder form(client, DataSource1);
    // Created down the columns, so that each card lies over the one above and the one to its left.
    for (int column = 1; column <= Rows; ++column) {
        for (int row = 1; row <= Rows; ++row) {
            // k numbers the cards down the columns, n the topics across the rows. Column 4, row 2
            // gives k = 6 * 3 + 2 = 20 and n = 6 * 1 + 4 = 10, so TabbedNotebook20 carries
            // DBEdit10 and the field Ttext10.
            const int k = Rows * (column - 1) + row;
            const int n = Rows * (row - 1) + column;
            int left = ColumnLefts[static_cast<std::size_t>(column - 1)];
            if (n == 10) left = 296;   // the card of "J" sits a little further right
            const int top = OddColumnTops[static_cast<std::size_t>(row - 1)] + (column % 2 == 0 ? EvenColumnDrop : 0);
            auto* card = form.Place<Panel>(QStringLiteral("TabbedNotebook%1").arg(k), left, top, CardWidth, CardHeight);
            card->SetBevelOuter(BevelCut::None);
            const FormBuilder onCard(card, DataSource1);
            auto* tab = onCard.Place<Panel>(QStringLiteral("TabbedNotebook%1Tab").arg(k), QString(FolderChar(n)), 4, 0,
                                            30, TabHeight + 1);
            tab->SetFont(MakeFont(QStringLiteral("Arial"), 15));
            tab->SetFontColor(clBlack);
            auto* page = onCard.Place<Panel>(QStringLiteral("TabbedNotebook%1Page").arg(k), 0, TabHeight, CardWidth,
                                             CardHeight - TabHeight);
            // The last argument runs from 0 to 35 by topic, not by creation; the two buttons
            // continue with 36 and 37.
            auto* edit = FormBuilder(page, DataSource1)
                             .Bound<platform::DBEdit>(QStringLiteral("DBEdit%1").arg(n), QStringLiteral("Ttext%1").arg(n),
                                                      0, 6, 81, 20, n - 1);
            edit->SetColor(clYellow);
            edit->SetFont(MakeFont(QStringLiteral("Courier"), 8, fsBold));
            edit->SetFontColor(clBlack);
            // n is captured by value, since the handlers run long after the loop has ended.
            edit->OnEnter = [n](QObject*) { ChosenTopic = n; };
            card->OnClick = [n](QObject*) { ChosenTopic = n; };
            tab->OnClick = [n](QObject*) { ChosenTopic = n; };
            TabbedNotebook[static_cast<std::size_t>(k - 1)] = card;
            DBEdit[static_cast<std::size_t>(n - 1)] = edit;
        }
    }
    Button1 = form.Place<Button>(QStringLiteral("Button1"), QStringLiteral("Abbruch"), 8, 416, 89, 33, 36);
    Button3 = form.Place<Button>(QStringLiteral("Button3"), QStringLiteral("OK"), 112, 416, 89, 33, 37);
    Button1->OnClick = Handler(this, &TThemen::Button1Click);
    Button3->OnClick = Handler(this, &TThemen::Button3Click);

    OnCreate = Handler(this, &TThemen::FormCreate);
    OnShow = Handler(this, &TThemen::FormShow);
    RunCreate();
}

TThemen::~TThemen() = default;

void TThemen::FormCreate(QObject*) {
    OpenInDataFolder(Table1);
}

void TThemen::FormShow(QObject*) {
    CentreInParent(*this);
    Table1.First();
    // MoveBy counts from the current record, hence First before it. The records must lie sorted by
    // archive, then folder, 36 to an archive: archive 2, folder 3 moves by 1 * 36 + 3 - 1 = 38.
    Table1.MoveBy((ChosenArchive - 1) * Topics + ChosenFolder - 1);
    Button3->SetFocus();
}

void TThemen::Button1Click(QObject*) {
    // Cancelling does not discard a caption being edited, and it leaves ChosenTopic as it is.
    PostIfEditing(Table1);
    Hide();
}

// A caption changed before "OK" is stored now, not only at the next showing.
void TThemen::Button3Click(QObject*) {
    // 0 means that no topic is chosen yet; the window then stays open with its edit still pending.
    if (ChosenTopic == 0) {
        ShowMessage(NoTopicMessage);
        return;
    }
    PostIfEditing(Table1);
    Hide();
    CompleteArchiveNumber();
}
