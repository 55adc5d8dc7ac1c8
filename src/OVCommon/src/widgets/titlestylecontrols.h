#pragma once

#include "titlestylevalues.h"

#include <QWidget>

class FontFamilySelectButton;
class OVSpinBox;
class QCheckBox;
class QPushButton;
class QSpinBox;

// The title style controls shared by the per-key pop-up and the device-wide page: show-title box,
// position buttons, family, size, bold, italic, underline and colour. Each user change is reported by
// its own signal; loading values reports nothing.
class TitleStyleControls : public QWidget
{
    Q_OBJECT
public:
    // withRestoreButton adds the restore-default button to the first row; initialSize starts the size box.
    TitleStyleControls(bool withRestoreButton, int initialSize, QWidget *parent = nullptr);

    // The values shown: box state, alignment code, family text, size box value, flags and colour.
    TitleStyleValues values() const;
    // Shows the values without reporting them; an invalid colour keeps the colour shown, and an
    // alignment code other than the three keeps the buttons' look.
    void initControlState(const TitleStyleValues &values);
    FontFamilySelectButton *familyButton() const { return familyButtonWidget; }
    OVSpinBox *sizeSpinBox() const { return spinBox; }

    static void setCheckBoxStateSilently(QCheckBox *box, Qt::CheckState state);
    static void setSpinBoxValueSilently(QSpinBox *box, int value);

signals:
    void showTitleEdited(Qt::CheckState state);
    void alignmentEdited(int alignment);
    void familyEdited(const QString &family);
    void sizeEdited(int size);
    void boldEdited(bool bold);
    void italicEdited(bool italic);
    void underlineEdited(bool underline);
    void colourEdited(const QColor &colour);
    void restoreDefaultClicked();

private:
    void clickedFontPositionButton();
    void changedFontColor();
    void showAlignment(int alignment);
    void changedColorStyle();
    static void setSelected(QPushButton *button, bool selected);

    QCheckBox *showTitleBox;
    QPushButton *bottomButton;
    QPushButton *middleButton;
    QPushButton *topButton;
    int alignmentCode = TitleStyleValues::Bottom;
    FontFamilySelectButton *familyButtonWidget;
    OVSpinBox *spinBox;
    QPushButton *boldButton;
    QPushButton *italicButton;
    QPushButton *underlineButton;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QPushButton *colourButton;
    QColor colour = Qt::white;
};
