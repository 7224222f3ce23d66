/*
 * Builds a small form over one table and hands its controls, the table and the field name to the
 * attachment functions through a single AttachmentControls record. The constructor creates the
 * controls, fills that record, sets the click handlers and opens the table last. From then on a
 * click goes straight to the matching attachment function, and tests reach the same objects
 * through the public members.
 */
#pragma once

#include "frame/attachments.h"
#include "frame/recordwindow.h"
#include "platform/ui/ui.h"

namespace testsupport {

// A record window of the smallest kind over OBJEKT.DB, wired to the attachment pieces as the
// record windows wire them: "Bild &auswählen", "Bild &entfernen", a click on Bild and on the panel.
class AttachmentHost final : public platform::Form {
public:
    explicit AttachmentHost(AttachmentStyle style) {
        using namespace platform;
        SetName("Host");
        SetClientSize(420, 260);
        Table1.SetTableName("OBJEKT.DB");
        DataSource1.SetDataSet(&Table1);

        Panel1 = new Panel(this);
        Panel1->SetName("Panel1");
        Panel1->SetBounds(240, 8, 172, 172);
        Bild = new Image(Panel1);
        Bild->SetName("Bild");
        Bild->SetBounds(6, 6, 160, 160);
        Bild->SetStretch(true);
        // Hidden at the start, so a visible Bild means that something has shown it since.
        Bild->Hide();
        Button7 = new Button(this);
        Button7->SetName("Button7");
        Button7->SetCaption("Bild &auswählen");
        Button7->SetBounds(8, 190, 132, 25);
        Button4 = new Button(this);
        Button4->SetName("Button4");
        Button4->SetCaption("Bild &entfernen");
        Button4->SetBounds(148, 190, 132, 25);
        OpenDialog1 = new OpenDialog(this);
        OpenDialog1->SetName("OpenDialog1");
        OpenDialog1->SetFilter(style == AttachmentStyle::Documents ? DocumentFilter : PictureFilter);

        Attachment.window = this;
        Attachment.table = &Table1;
        Attachment.field = "BILDNAME";
        Attachment.Bild = Bild;
        Attachment.panel = Panel1;
        Attachment.OpenDialog1 = OpenDialog1;
        Attachment.style = style;

        // The style is read from the record at the moment of the click, not from the constructor
        // argument.
        Button7->OnClick = [this](QObject*) {
            if (Attachment.style == AttachmentStyle::Documents) ChooseAttachment(Attachment);
            else ChoosePicture(Attachment);
        };
        Button4->OnClick = [this](QObject*) { RemoveAttachment(Attachment); };
        Bild->OnClick = [this](QObject*) { ShowPicture(Attachment); };
        Panel1->OnClick = [this](QObject*) { StartAttachment(Attachment); };
        OpenInDataFolder(Table1);
    }

    platform::Table Table1;
    platform::DataSource DataSource1;
    platform::Panel* Panel1 = nullptr;
    platform::Image* Bild = nullptr;
    platform::Button* Button7 = nullptr;
    platform::Button* Button4 = nullptr;
    platform::OpenDialog* OpenDialog1 = nullptr;
    // Points at this form, its Table1 and its controls, so it must not be used once the form is
    // gone.
    AttachmentControls Attachment;
};

} // namespace testsupport
