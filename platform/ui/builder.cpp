/*
 * Creates captions whose size is left to the label; the named overload builds on the unnamed one,
 * so both place labels alike.
 */
#include "platform/ui/builder.h"

namespace platform {

Label* FormBuilder::Caption(const QString& text, int left, int top) const {
    auto* label = new Label(parent_);
    label->SetCaption(text);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

Label* FormBuilder::Caption(const QString& name, const QString& text, int left, int top) const {
    Label* label = Caption(text, left, top);
    label->SetName(name);
    return label;
}

} // namespace platform
