#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/control.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

// A drawing surface that keeps what its handlers drew: Paint draws into the box's picture at
// once, and the screen shows that picture whenever the box is exposed. White until drawn on.
class PaintBox : public ControlOf<QWidget> {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent);

    void Paint(const std::function<void(Canvas& canvas)>& draw);
    QImage Picture() const { return picture_; }
    bool IsFocusable() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

} // namespace platform
