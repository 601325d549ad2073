#pragma once
// The chart control (to be filled in): a framed panel for now.
#include <QFrame>

class TChart : public QFrame {
    Q_OBJECT
public:
    explicit TChart(QWidget* Parent = nullptr);
};
