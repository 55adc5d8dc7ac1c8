#pragma once

#include <QDialog>

class QCheckBox;

// Tells that animated keys beyond ten stay still while a background video plays; one on screen at a time.
class MotionGraphTipsDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens the dialog unless one is open.
    static void showOnce();

private:
    MotionGraphTipsDialog();
    void onOk();

    QCheckBox *m_askNoMore = nullptr;
};
