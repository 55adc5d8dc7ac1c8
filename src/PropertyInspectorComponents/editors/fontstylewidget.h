#pragma once

#include <QColor>
#include <QWidget>

class TitleStyleControls;

// The pop-up that edits the title style of the selected key: every change goes out at once as the
// complete style; restore asks the owner to drop the key's own style.
class FontStyleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontStyleWidget(QWidget *parent = nullptr);

    // Shows the values without sending anything.
    void initControlState(Qt::CheckState showTitleState, int alignment, const QString &family, int size, bool bold,
                          bool italic, bool underline, const QColor &colour);
    TitleStyleControls *controls() const { return titleControls; }

public slots:
    void changeTitleStyle();

signals:
    void sendRestoreDefaultTitleStyle();
    void sendChangeTitleStyle(const Qt::CheckState &showTitleState, int alignment, const QString &family, int size,
                              bool bold, bool italic, bool underline, const QColor &colour);

private:
    TitleStyleControls *titleControls;
};
