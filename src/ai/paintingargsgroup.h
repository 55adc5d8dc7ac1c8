#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// An optional argument group of the image-to-image form: a check box that shows or hides its three
// label and input pairs; the page sends the group's values only while the box is ticked.
class PaintingArgsGroup : public QWidget
{
    Q_OBJECT
public:
    QCheckBox *checkBox() const { return m_checkBox; }

public slots:
    void onCheckboxStateChanged(int state);

protected:
    // One pair: its label text and the input the subclass made (a child of the group).
    struct Pair
    {
        const char *label;
        QWidget *input;
    };
    PaintingArgsGroup(const QString &windowTitle, const QString &checkBoxText, const QString &checkBoxName,
                      QWidget *parent);
    // Adds the pairs below the check box, hidden.
    void addPairs(std::initializer_list<Pair> pairs);

private:
    QCheckBox *m_checkBox;
    QList<QLabel *> m_labels;
    QList<QWidget *> m_inputs;
};
