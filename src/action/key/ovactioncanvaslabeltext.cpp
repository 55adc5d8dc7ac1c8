#include "ovactioncanvaslabel.h"

#include "keytextentry.h"
#include "textpaste.h"

// Text entry of the text and password actions (keytextentry.cpp).

void OVActionCanvasLabel::onSendString(const QString &text, bool sendEnter) { m_text->type(text, sendEnter); }

// Enters the text through the clipboard and the paste shortcut, then Return when asked; a window
// that does not paste gets it typed.
void OVActionCanvasLabel::onCopyPasteTextData(const QString &text, bool sendEnter)
{
    TextPaste::instance().paste(text, sendEnter, false);
}

void OVActionCanvasLabel::textPress() { m_text->press(); }

QString OVActionCanvasLabel::getTextActionText() const { return m_text->text(); }
