/*
 * Gives a selector its frame and size while it is being built, and serves it again when it is
 * shown and when it closes. PlaceSelectorClient has to come before CentreInParent, which computes
 * from the size set there.
 */
#include "archiving/selectorframe.h"

#include "platform/db/table.h"
#include "platform/ui/builder.h"
#include "platform/ui/form.h"

#include <QFrame>
#include <algorithm>

using namespace platform;

QWidget* PlaceSelectorClient(Form& selector, const QString& caption, int width, int height) {
    selector.SetCaption(caption);
    selector.SetClientSize(width, height + SelectorTitleHeight);
    auto* title = FormBuilder(&selector).Place<Label>(QStringLiteral("TitleBar"), 0, 0, width, SelectorTitleHeight);
    title->SetCaption(caption);
    title->SetAlignment(Alignment::Center);
    title->SetColor(clNavy);
    title->SetFontColor(clWhite);
    title->SetFont(MakeFont(QStringLiteral("Arial"), 13, fsBold));
    // A raised border sets the selector off from the window it lies in.
    auto* client = new QFrame(&selector);
    client->setFrameStyle(QFrame::Panel | QFrame::Raised);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setGeometry(0, SelectorTitleHeight, width, height);
    return client;
}

void CentreInParent(Form& selector) {
    const QWidget* parent = selector.parentWidget();
    if (!parent) return;
    // A selector larger than its parent would get a negative offset; 0 keeps its caption strip and
    // left edge in view. A parent 600 wide and a selector 644 wide give -22, so x becomes 0.
    selector.move(std::max(0, (parent->width() - selector.width()) / 2),
                  std::max(0, (parent->height() - selector.height()) / 2));
}

void PostIfEditing(Table& table) {
    if (table.State() == DataSetState::Edit || table.State() == DataSetState::Insert) table.Post();
}
