#pragma once

#include <QDialog>

class KivvelKeypadPreview;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;

// The four-page wizard of the magnetic-key calibration: intro, ready, calibrating, completed. It
// sends nothing itself: it asks for the start and is told the progress; once the device calibrates,
// only its end (or its going) closes the wizard.
class KivvelCalibrationDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page { IntroPage = 0, ReadyPage = 1, CalibratingPage = 2, CompletedPage = 3 };
    static constexpr int keyCount = 15;

    explicit KivvelCalibrationDialog(QWidget *parent = nullptr);

    void showIntro(bool afterFirmwareUpdate);
    void showCalibrating();
    // Steps 1 to 15, each above the last one seen; anything else is ignored.
    void setCalibrationProgress(int step);
    void showCompleted();
    int currentPage() const;
    int progress() const;

public slots:
    void showReady();

signals:
    void startCalibrationRequested();

protected:
    // Escape closes the wizard on every page but the calibrating one, which the device ends.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *createIntroPage();
    QWidget *createReadyPage();
    QWidget *createCalibratingPage();
    QWidget *createCompletedPage();
    // A page with its margins and its title row.
    QWidget *newPage(const QMargins &margins, const QString &title, QVBoxLayout **layout);
    void updateProgressStep();
    // 620 wide and 368 high, or higher when a page's texts need more lines than that leaves.
    void fitHeight();

    QStackedWidget *m_pages;
    QLabel *m_introBody = nullptr;
    KivvelKeypadPreview *m_preview = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    int m_progress = 0;
};
