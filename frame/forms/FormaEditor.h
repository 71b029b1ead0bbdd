#pragma once
// A settings editor opened inside the main window (the company parameters, the new-client
// defaults): an MDI child with a fixed border that loads itself when first shown (its fields, their
// layout, the stored values), works in modify mode and keeps its placement when it closes.
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QToolBar;

class FormaEditor : public QWidget, public ModoForma {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Define_campos() = 0;
    virtual void Alinea_Controles() = 0;
    virtual void Leer_Param() = 0;

    // Aceptar and Cancelar.
    QToolBar* Botones = nullptr;

protected:
    // "Aceptar" and "Cancelar" in the toolbar Botones; each press is given to pulsa by its key.
    void Crea_Botones(const std::function<void(const QString& clave)>& pulsa);
    // The editor's content above its buttons; the window takes the size they need and keeps it.
    void Coloca_Contenido(QWidget* contenido);
    // Gives each list its fixed entries with none selected; filling them raises no selection signal.
    static void Asigna_Listas_Fijas(std::initializer_list<std::pair<QComboBox*, QStringList>> listas);
    // Fills the lists with the currencies of a query whose rows are code, symbol and description,
    // each entry "code: (symbol) - description", none selected and no selection signal raised. The
    // query is what Abre_Consulta sends (Lote_SQL and the text); a failed or empty one leaves the
    // lists empty.
    static void Llena_Listas_Monedas(const QString& texto, std::initializer_list<QComboBox*> listas);
    virtual void Form_Load();
    bool Cargada() const { return cargada_; }

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    bool cargada_ = false;
    bool cerrada_ = false;
};
