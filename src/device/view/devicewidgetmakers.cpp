#include "devicewidgetmakers.h"

#include "devicewidgetfactory.h"
#include "ovconnecthelptipswidget.h"

namespace DeviceWidgetMakers {

void registerAll()
{
    // The troubleshooting wizard of a device that stays closed: the one wizard, on its first page.
    DeviceWidgetFactory::registerMaker(DeviceWidgetFactory::connectionHelpWizard,
                                       [](const DeviceWidgetFactory::Context &, QWidget *) -> QWidget * {
                                           OVConnectHelpTipsWidget *wizard = OVConnectHelpTipsWidget::instance();
                                           wizard->showWidget();
                                           return wizard;
                                       });
}

}
