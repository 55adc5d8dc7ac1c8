#pragma once

#include <QLabel>
#include <QPointer>

class OVDevice;
class OVUploadDialog;
class QListWidget;
class QListWidgetItem;
class ScreensaverMediaUpload;

// The four screensaver locations of a PLENVAR-family device beside its keys: each row remembers a
// file ("screensaver/<row>" in the settings), Load sends it, Up/Del chooses one or forgets it. Row 0
// takes an animation (GIF or MP4), rows 1 to 3 pictures of 320 × 480.
class OVGifOrPictureLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int rows = 4;

    OVGifOrPictureLabel(QWidget *parent, OVDevice *device);
    ~OVGifOrPictureLabel() override;

    void initializeListView();
    // The stored path of the row, as its Load button sends it.
    QString pathOf(int row) const;
    bool startUpload(const QString &path, int location);
    OVUploadDialog *uploadDialog() const;

private:
    void load(QListWidgetItem *item);
    void chooseOrForget(QListWidgetItem *item, QLabel *pathLabel);
    static void showPath(QLabel *pathLabel, const QString &path);

    QListWidget *m_list;
    QPointer<OVDevice> m_device;
    OVUploadDialog *m_dialog;
    ScreensaverMediaUpload *m_flow;
};
