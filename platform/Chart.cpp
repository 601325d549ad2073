#include "platform/Chart.h"

TChart::TChart(QWidget* Parent) : QFrame(Parent) {}
