/*
 * Replaces the field's text with the local path of a file or folder dropped from elsewhere. Drags
 * from outside are let in whatever they carry; the content is examined only at the drop.
 */
#include "ovdroptextedit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

OVDropTextEdit::OVDropTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void OVDropTextEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void OVDropTextEdit::dropEvent(QDropEvent *event)
{
    // Refused up front, so each early return leaves the drop rejected; only the last line accepts
    // it.
    event->ignore();
    if (event->source() == this)
        return;
    const QString text = event->mimeData()->text();
    // One file URL only; percent escapes (spaces and the like) are decoded.
    if (!text.startsWith(QLatin1String("file:///")) || text.trimmed().contains(QLatin1Char('\n')))
        return;
    const QString path = QUrl(text.trimmed()).toLocalFile();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    // For these the canonical path is shown, with symbolic links resolved; others keep the path as
    // dropped.
    const bool resolve = info.isExecutable() || info.isShortcut() || info.isSymLink();
    setPlainText(resolve ? info.canonicalFilePath() : path);
    event->acceptProposedAction();
}
