#pragma once

class QWidget;
class Tdm;

// Approval of the due occurrences of the schedules (scheduleId 0: all). This version offers none
// and stores nothing: it returns 0, the number approved.
int ApproveDue(Tdm &dm, int scheduleId, QWidget *parent = nullptr);
