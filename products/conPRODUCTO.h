#pragma once
// The enquiry of one product of the selected company, in the stock and in the sales program: its
// general data and costs, its stock globally, per warehouse and per location, its prices per branch
// and reference warehouse, the documents not final yet that bring it in or take it out, its
// classification, units, associated products and subcodes, its suppliers' conditions and its
// picture. It only reads; each tab is read once per product, when it is first shown.
//
// The opener pushes the product's system code (or an empty text), creates a new enquiry and shows
// it modeless (Muestra_Forma); the enquiry takes the value off the stack at once. Each opening is
// one more window. A change to another company empties it until the user searches again.
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <memory>

class Grid;

class conPRODUCTO final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit conPRODUCTO(QWidget* parent = nullptr);
    ~conPRODUCTO() override;

    Q_INVOKABLE void Refresh_data();
    void Botones_ButtonClick(const QString& clave);
    void Producto_Click();
    void MOVS_Click();
    void CON_MOV_ButtonClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Busca();
    void Lista_Productos();
    void LeeDatos();
    void Define_grids();
    void Llena_combo();
    void Consulta_precios();
    void Tab0_Existencia_global();
    void Lee_Tab0();
    void Lee_Ubicaciones(int fila);
    void Lee_Tab1();
    void GRAL_Click();
    void Abre_Movimiento(Grid* g, int fila);
    void Lee_Tab2();
    void LeeUM();
    void LeeASOCIADOS();
    void Vacia_SCOD();
    void Define_SCod();
    struct Nivel;
    bool Lee_Niveles(QList<Nivel>& niveles);
    QString Titulo_Nivel(const Nivel& nivel);
    bool ID_VALOR_COL(const Nivel& nivel, QList<QStringList>& entradas);
    void SCOD_LIBRE();
    void LeeSCOD_Libre(int niveles);
    void SCOD_VALOR();
    void Llena_Lineas(int columna, const QList<QStringList>& entradas);
    QString LlaveCol(int columna, int fila) const;
    void Posiciona(int columna, const QString& codigo, int& fila) const;
    void LeeSCOD_Valor(int niveles);
    void Lee_Tab3();
    void LeeProdProv();
    void NuevaCol(const QString& proveedor, bool& leer);
    void Lee_Tab4();
    struct Privado;
    std::unique_ptr<Privado> d;
};
