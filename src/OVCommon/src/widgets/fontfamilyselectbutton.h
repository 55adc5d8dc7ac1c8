#pragma once

#include <QIcon>
#include <QList>
#include <QPushButton>
#include <QStringList>

class QMenu;

// The drop-down button that picks a title font family, and the registry of the fonts the program
// brings (registered once at start-up).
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

    // Registers every built-in font file; the newest registration stands first.
    static void initExternalFont();
    // The default font's first family, or the application font's family when it has none.
    static QString getDefaultFontFamilyName();
    static int getDefaultFontID();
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
    static QList<ExternalFont> externalFonts;
    static int defaultFontID;

    QIcon checkIcon;
    QString currentFamily;
    QMenu *familyMenu;
    QStringList familyNames;
};
