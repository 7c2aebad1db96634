#include "form_approve_transactions.h"

#include "data_module.h"

int ApproveDue(Tdm &dm, int scheduleId, QWidget *parent)
{
    // The approval list arrives with its own dialog; until then nothing due is offered or stored.
    Q_UNUSED(dm);
    Q_UNUSED(scheduleId);
    Q_UNUSED(parent);
    return 0;
}
