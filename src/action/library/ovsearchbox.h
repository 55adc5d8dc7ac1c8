#pragma once

#include <QLineEdit>

class QPushButton;

// The search box of the search panel: a search icon, a clear button while it holds text; every
// change announces the text, or the end of the search when it is empty.
class OVSearchBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit OVSearchBox(QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void sigCancelSearch();
    void sigSearchContentChanged(const QString &searchContent);

public slots:
    void onSearchContentChanged(const QString &text);

private:
    QPushButton *m_clear = nullptr;
};
