#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

// Answers every modal message box shown while it lives with one button (OK where the box has not
// that one), and counts them.
class MessageBoxWatch : public QObject
{
public:
    explicit MessageBoxWatch(QMessageBox::StandardButton button)
        : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            QAbstractButton *answer = box->button(m_button) ? box->button(m_button) : box->button(QMessageBox::Ok);
            if (!answer)
                return;
            box->setProperty("answered", true);
            ++m_shown;
            m_texts.append(box->text());
            m_formats.append(box->textFormat());
            answer->click();
        });
        m_timer.start(10);
    }
    // The button for the boxes still to come.
    void setAnswer(QMessageBox::StandardButton button) { m_button = button; }
    int shown() const { return m_shown; }
    QStringList texts() const { return m_texts; }
    // How each box read its text.
    QList<Qt::TextFormat> formats() const { return m_formats; }

private:
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
    int m_shown = 0;
    QStringList m_texts;
    QList<Qt::TextFormat> m_formats;
};
