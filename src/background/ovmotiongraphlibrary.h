#pragma once

#include "backgroundlibrarywindow.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The motion-effect library: key effects (and full-screen effects, out of reach as shipped) as
// thumbnails of the built-in effects, then the user's own; Apply hands on the chosen effect with the
// play setting (0 none, 1 random), its section (0 key effect, 1 full screen) and "use for all keys".
class OVMotionGraphLibrary : public BackgroundLibraryWindow
{
    Q_OBJECT
public:
    explicit OVMotionGraphLibrary(QWidget *parent = nullptr, int mode = 0);

    void initLocalIconsWidget();
    void initCustomIconsWidget();
    void loadBackgroundVideo(const QString &fileName, const QString &folderPath);
    void loadFullVideo(const QString &fileName, const QString &folderPath);
    QCheckBox *useAllBox() const;
    QComboBox *playSettingBox() const;
    QWidget *keyEffectHeader() const;

signals:
    void sigSelectMotionGraphSet(const QString &videoPath, int mode, int modeAll_Key, bool useAll);

protected:
    void onSelected(QLabel *label) override;
    void onApply() override;

private:
    // Lists a section's folder with that section's thumbnail size.
    void scanSection(const QString &folder, const QSize &size, bool keyEffects);

    QCheckBox *m_useAll;
    QLabel *m_playSettingLabel;
    QComboBox *m_playSetting;
    Section m_keyEffects;
    Section m_fullScreen;
};
