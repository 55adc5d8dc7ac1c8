#pragma once

#include "settingswindowlog.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QList>
#include <QSignalBlocker>

// A combo box over a fixed number of slots that shows only the filled ones; each row carries the
// number of the slot it stands for under the user role. T has name, path and isEmpty().
template<typename T>
class SubCombobox : public QComboBox
{
public:
    SubCombobox(quint32 slotCount, QWidget *parent)
        : QComboBox(parent)
        , capacity(slotCount)
    {
        for (quint32 slot = 0; slot < capacity; ++slot)
            items.append(T());
        setFixedSize(110, 30);
        setLineEdit(new QLineEdit(this));
        lineEdit()->setAlignment(Qt::AlignCenter);
        lineEdit()->setReadOnly(true);
        setEditable(false);
        setFocusPolicy(Qt::NoFocus);
        setMaxVisibleItems(5);
        setStyleSheet(
            "QComboBox { padding: 2px; padding-left: 25px; border: 1px solid #2D2D2D; border-radius: 6px;"
            " background-color: #3d3d3d; color: white; }"
            "QComboBox QAbstractItemView { background-color: #2D2D2D; color: #FFFFFF; border-radius: 6px;"
            " font-size: 12px; outline: none; padding-left: 23px; padding-right: 2px; }"
            "QComboBox::drop-down { width: 15px; subcontrol-position: right; }"
            "QScrollBar:vertical { width: 13px; background: #3D3D3D; }"
            "QScrollBar::handle:vertical { background: #888888; border-radius: 2px; min-height: 20px; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");
    }
    ~SubCombobox() override = default;

    void set_item(quint32 slot, T entry)
    {
        if (slot >= quint32(items.size())) {
            qCWarning(lcSettingsWindow) << "SubCombobox::set_item: realIdx out of range:" << slot;
            return;
        }
        items[slot] = std::move(entry);
        refresh_view();
    }

    void replace_item(int row, const T &entry)
    {
        const int slot = itemData(row, Qt::UserRole).toInt();
        if (quint32(slot) >= quint32(items.size())) {
            qCWarning(lcSettingsWindow) << "SubCombobox::replace_item: real index out of range:" << slot;
            return;
        }
        items[slot] = entry;
        refresh_view();
    }

    // The slot the entry went into, -1 when every slot is taken.
    int add_item(const T &entry)
    {
        for (int slot = 0; slot < items.size(); ++slot) {
            if (items.at(slot).isEmpty()) {
                items[slot] = entry;
                refresh_view();
                return slot;
            }
        }
        return -1;
    }

    void refresh_view()
    {
        const bool wasBlocked = blockSignals(true);
        clear();
        for (int slot = 0; slot < items.size(); ++slot) {
            if (items.at(slot).isEmpty())
                continue;
            addItem(items.at(slot).name);
            setItemData(count() - 1, slot, Qt::UserRole);
        }
        blockSignals(wasBlocked);
    }

    // The filled slots.
    int filledCount() const
    {
        int filled = 0;
        for (const T &entry : items)
            filled += entry.isEmpty() ? 0 : 1;
        return filled;
    }

    QList<T> items;
    const quint32 capacity;
};
