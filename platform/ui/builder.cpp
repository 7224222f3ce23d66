#include "platform/ui/builder.h"

namespace platform {

Label* FormBuilder::Caption(const QString& text, int left, int top) const {
    auto* label = new Label(parent_);
    label->SetCaption(text);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

} // namespace platform
