#include "platform/ui/paintbox.h"

#include <QPainter>

namespace platform {

PaintBox::PaintBox(QWidget* parent) : ControlOf<QWidget>(parent) { SetTabStop(false); }

void PaintBox::Paint(const std::function<void(Canvas& canvas)>& draw) {
    if (picture_.size() != size()) resizeEvent(nullptr);
    {
        QPainter painter(&picture_);
        Canvas canvas(painter);
        draw(canvas);
    }
    update();
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

// A new size keeps what was drawn in the part that is still inside.
void PaintBox::resizeEvent(QResizeEvent*) {
    QImage next(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!picture_.isNull()) QPainter(&next).drawImage(0, 0, picture_);
    picture_ = next;
}

} // namespace platform
