#pragma once

#include "qeltraorbelkparent.h"

// The dial-pod page: the dial pod's picture with its four keys and two knobs, shown while the
// pointer is over the page or a drag comes in, each with a badge while a built-in plugin runs it.
class QeltraOrbelkDialpodWidget : public QeltraOrbelkParent
{
    Q_OBJECT
public:
    static constexpr const char *model = "Qeltra-Orbelk-Dialpod";

    QeltraOrbelkDialpodWidget(OrbelkViewHost *host, QWidget *parent);

    void setAllActionBtnisShow(bool shown) override;
    void setCurrentDevice() override;
};
