#pragma once

#include "backgroundlibrarywindow.h"

class QGridLayout;

// The background video library: the built-in videos, then the user's own, as thumbnails; Apply
// hands the chosen file's path on and closes; Delete removes one of the user's own files.
class OVBackgroundLibrary : public BackgroundLibraryWindow
{
    Q_OBJECT
public:
    explicit OVBackgroundLibrary(QWidget *parent = nullptr, int mode = 0);

    void initLocalIconsWidget();
    void initCustomIconsWidget();
    void loadBackgroundVideo(const QString &fileName, const QString &folderPath);
    // Moves a video file (an ".mp4" that opens as a video) into the user's videos, which the video
    // libraries list, in place of a video of the same name; its path there, or empty with the reason.
    static QString installUserVideo(const QString &file, QString *reason);

signals:
    void sigSelectVideoPath(const QString &videoPath);

protected:
    void onApply() override;

private:
    QGridLayout *m_grid;
    int m_count = 0;
};
