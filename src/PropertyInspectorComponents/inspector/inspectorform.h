#pragma once

#include <QJsonObject>
#include <QWidget>

class OVActionCanvasLabel;
class OVActionPropertyInspectorLabel;
class QHBoxLayout;
class QLabel;

// What a form asks of the panel that holds it: the key being edited and the redraw after a change.
class InspectorFormHost
{
public:
    virtual ~InspectorFormHost() = default;
    // The key whose inspector is shown; null when none.
    virtual OVActionCanvasLabel *editedKey() const = 0;
    // Recomposes and sends the key's picture and shows it (or the edited item's) in the preview.
    virtual void showChangedPicture(OVActionCanvasLabel *key) = 0;
    // A form gave the key a new title: stored, told to the multi-action editor while an item is
    // edited, redrawn and sent.
    virtual void titleChangedByForm(OVActionCanvasLabel *key, const QString &title) = 0;
    // The key-icon preview of the panel.
    virtual OVActionPropertyInspectorLabel *preview() const = 0;
    // Shows a caption under the preview, or a note above the forms, until the next key is shown.
    virtual void showPreviewCaption(const QString &caption) = 0;
    virtual void showNote(const QString &note) = 0;
};

// One native form of the inspector: shows the edited key's Settings and writes each user change
// back once, only when it differs from what is stored.
class InspectorForm : public QWidget
{
    Q_OBJECT
public:
    InspectorForm(InspectorFormHost *host, QWidget *parent);

    // Shows the key's values; writes nothing.
    virtual void fill(OVActionCanvasLabel *key) = 0;

protected:
    OVActionCanvasLabel *editedKey() const;
    // Inserts the values into the addressed Settings and stores them; false (nothing written) without
    // a key or when every value is already stored.
    bool writeSettings(const QJsonObject &changes);
    void showChangedPicture(OVActionCanvasLabel *key) { m_host->showChangedPicture(key); }
    OVActionPropertyInspectorLabel *preview() const { return m_host->preview(); }
    InspectorFormHost *host() const { return m_host; }
    // The ActionID of what the key addresses: its own action or the edited multi-action item.
    static QString actionIDOf(OVActionCanvasLabel *key);
    // A translated text of the forms.
    static QString text(const char *key, const char *fallback);
    // A row caption: 80 x 24, right aligned, translated.
    QLabel *caption(const char *key, const char *fallback);
    // A row of the form with zero margins, the caption first.
    QHBoxLayout *addRow(QLabel *rowCaption);

private:
    InspectorFormHost *m_host;
};
