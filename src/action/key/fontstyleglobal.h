#pragma once

#include "titlestylevalues.h"

#include <QMap>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class TitleStyleControls;

// The device-wide title style of one device: what a key state without its own style falls back to.
struct FontStyleGlobal
{
    QString TitleColor;
    QString FontFamily;
    int FontSize = 10;
    QString FontStyle;
    bool FontUnderline = false;
    QString TitleAlignment;
    bool ShowTitle = true;
};

// The settings page of the current device's title style with its preview, and the per-device styles
// of the run, keyed by model identifier followed by serial number, each read from the settings file
// on first need.
class FontStyleGlobalWidget : public QWidget
{
    Q_OBJECT
public:
    static QMap<QString, FontStyleGlobal> deviceFontStyleGlobal;
    // Reads the "<model>-<serial>-TitleStyle" group of the settings file (defaults for what is missing).
    static void insertDeviceFontStyleGlobal(const QString &model, const QString &serialNumber);
    // The entry of a device, read first when it is not in the map yet.
    static FontStyleGlobal styleOf(const QString &model, const QString &serialNumber);

    explicit FontStyleGlobalWidget(QWidget *parent = nullptr);

    // Loads the current device's stored style into the controls and both records.
    void getFontStyleGlobal();
    void applyGlobalFontStyle();
    void RecoveryDefautGlobalFontStyle();
    // Whether the shown style differs from the stored one (Apply) or from the defaults (Restore);
    // the button follows.
    bool isCanClickedApply();
    bool isCanClickedDefault();
    // Re-evaluates both buttons and redraws the preview.
    void changeTitleStyle();
    // Shows the values and makes them the stored record; emits nothing, draws nothing.
    void initControlState(const TitleStyleValues &values);

    // The preview: "Preview" outlined in the current style on the picture.
    void drawTextToPixmap(QPixmap &pixmap) const;
    static QPainterPath addPathText(const QRect &rect, const QFont &font, const QString &text,
                                    const QString &alignment);
    static void addRoundedCorners(QPixmap &pixmap, double xRadius, double yRadius);
    QLabel *previewLabel() const { return preview; }
    TitleStyleControls *controls() const { return titleControls; }

signals:
    void sigFontStyleGlobalChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void writeStyle(const TitleStyleValues &shown);
    static void setButtonStyle(QPushButton *button, bool enabled);

    QLabel *titleLabel;
    QWidget *container;
    QLabel *preview;
    QPixmap basePicture;
    QPushButton *applyButton = nullptr;
    QPushButton *restoreButton = nullptr;
    TitleStyleControls *titleControls;
    TitleStyleValues current;
    TitleStyleValues stored;
    TitleStyleValues defaults;
};
