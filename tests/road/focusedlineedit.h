#pragma once

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window of the test holding one line edit, for the program to type into.
class FocusedLineEdit
{
public:
    FocusedLineEdit()
        : m_edit(new QLineEdit)
    {
        auto *layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_edit);
    }

    // Shows the window and waits until it is the active one.
    bool show()
    {
        m_window.move(40, 40);
        m_window.show();
        m_window.activateWindow();
        return QTest::qWaitForWindowActive(&m_window);
    }

    // Sets the text and gives the edit the keyboard focus again.
    bool focus(const QString &text)
    {
        m_edit->setText(text);
        m_window.activateWindow();
        m_edit->setFocus();
        return QTest::qWaitFor([this] { return m_edit->hasFocus(); });
    }

    QLineEdit *edit() const { return m_edit; }

private:
    QWidget m_window;
    QLineEdit *m_edit;
};
