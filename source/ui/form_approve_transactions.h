#pragma once

class QWidget;
class Tdm;

// Offers the due occurrences of the schedules (scheduleId 0: all) for approval and stores the
// approved ones. Returns how many were approved.
int ApproveDue(Tdm &dm, int scheduleId, QWidget *parent = nullptr);
