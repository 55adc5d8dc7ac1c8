#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QMenu;

// The list picker of the OBS form: a flat button showing one text that opens a menu of its entries
// under itself; choosing another entry than the current one shows it and emits selectChange.
class OBSDropDownSelectButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OBSDropDownSelectButton(QWidget *parent = nullptr);
    ~OBSDropDownSelectButton() override;

    void insertOBSOperation(const QString &text);
    void insertOBSOperation(const QList<QString> &texts);
    // Removes the first equal entry; a shown text that was removed becomes the first entry left.
    void removeOBSOperation(const QString &text);
    // Empties the entries; the shown text stays.
    void clearOBSOperation();
    QStringList operationList() const { return operations; }
    // The menu of the entries, the current one checked; runs it under the button.
    void refreshMenuBar();

signals:
    void selectChange(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QMenu *menu;
    QIcon selectedIcon;
    QString currentText;
    QStringList operations;
};
