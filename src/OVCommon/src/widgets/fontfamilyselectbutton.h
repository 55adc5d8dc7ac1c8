#pragma once

#include <QIcon>
#include <QList>
#include <QPushButton>
#include <QStringList>

class QMenu;

// The drop-down button that picks a title font family, and the registry of the fonts the program
// brings (the default one at start-up, the others with the first list of families).
class FontFamilySelectButton : public QPushButton
{
    Q_OBJECT
public:
    struct ExternalFont {
        int id;
        QString family;
    };

    explicit FontFamilySelectButton(QWidget *owner);
    ~FontFamilySelectButton() override;

    // Registers the default font (and a font file beside the program) now, the other built-in
    // fonts with the first list of families.
    static void initExternalFont();
    // The default font's first family, or the application font's family when it has none.
    static QString getDefaultFontFamilyName();
    static int getDefaultFontID();
    // Every built-in font, the newest registration first.
    static QList<ExternalFont> externalFontList();

    // Fills the menu with the families, marks the current one and runs the menu below the button.
    void refreshMenuBar();
    QMenu *menu() const { return familyMenu; }

signals:
    void selectFontFamily(const QString &fontFamily);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static void registerListedFonts();

    static QList<ExternalFont> externalFonts;
    static int defaultFontID;

    QIcon checkIcon;
    QString currentFamily;
    QMenu *familyMenu;
    QStringList familyNames;
};
