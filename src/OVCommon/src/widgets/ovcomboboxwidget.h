#pragma once

#include <QComboBox>
#include <QMap>
#include <QString>

class QListWidget;

// A combo box whose list holds one check box per modifier key; the closed box shows the chosen ones.
class OVComboBoxWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit OVComboBoxWidget(QWidget *parent = nullptr);

    void addComboboxItem(const QString &text);
    void updatemap(const QMap<QString, bool> &map);
    void showPopup() override;

signals:
    void sigUpdateModifierSetting(QMap<QString, bool> map);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QListWidget *m_listView = nullptr;
    QString m_displayText;
    QMap<QString, bool> m_modifierMap;
};
