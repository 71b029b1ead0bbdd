#pragma once
// A settings editor opened inside the main window (the company parameters, the new-client
// defaults): an MDI child with a fixed border that loads itself when first shown (its fields, their
// layout, the stored values), works in modify mode and keeps its placement when it closes.
#include <QWidget>

class QToolBar;

class FormaEditor : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Define_campos() = 0;
    virtual void Alinea_Controles() = 0;
    virtual void Leer_Param() = 0;

    // Aceptar and Cancelar.
    QToolBar* Botones = nullptr;

protected:
    virtual void Form_Load();
    bool Cargada() const { return cargada_; }

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool cargada_ = false;
    bool cerrada_ = false;
};
