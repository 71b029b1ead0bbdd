#pragma once
// A settings editor opened inside the main window (the company parameters, the new-client
// defaults): an MDI child with a fixed border that loads itself when first shown, works in modify
// mode and keeps its placement when it closes.
#include <QWidget>

class FormaEditor : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    virtual void Form_Load() = 0;
    bool Cargada() const { return cargada_; }

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool cargada_ = false;
    bool cerrada_ = false;
};
