#pragma once

#include <QSpinBox>

class QLineEdit;
class QValidator;

// A spin box without context menu whose text can be kept from being selected.
class OVSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit OVSpinBox(QWidget *parent = nullptr);

    // True adds one more deselecting connection; false removes them all.
    void enableDeselect(bool enable);
    void setValidator(const QValidator *validator);
    const QValidator *validator() const;

public slots:
    void onSelectionChanged();

private:
    QLineEdit *m_lineEdit = nullptr;
};
