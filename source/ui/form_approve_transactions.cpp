#include "form_approve_transactions.h"

#include "data_module.h"

int ApproveDue(Tdm &dm, int scheduleId, QWidget *parent)
{
    // Nothing due is offered or stored.
    Q_UNUSED(dm);
    Q_UNUSED(scheduleId);
    Q_UNUSED(parent);
    return 0;
}
