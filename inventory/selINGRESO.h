#pragma once
// Goods receipts with cost (IN_INGRESO_ENC and its lines): documents of the working branch and a
// receipt type, from one supplier, whose lines bring a quantity, a bonus and a unit cost of a
// product into a location of one of the branch's warehouses. Authorising one posts it through the
// movements it generates; it prints with those movements, and its products' labels print from the
// line being typed or from any line of the grid. Costs are seen only with the cost right.
#include "inventory/DocumentoInventario.h"

class selINGRESO final : public DocumentoInventario {
    Q_OBJECT
public:
    explicit selINGRESO(QWidget* parent = nullptr);
    ~selINGRESO() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Limpiar_Det() override;
    void Registros_ItemClick(ItemLista* item) override;

    // Prints the shown receipt and the movements it generated ("P" preview, "I" printer).
    void Formato_ING(const QString& destino);
    // Labels of the line being typed, or of the line last entered.
    void cmdPrt_Click();
    // Labels of a row of the grid, as many as its label count says.
    void Etiquetas_Fila(int fila);

    // The warehouse of the line last entered (with Producto_Actual, UM_Actual, Ubicacion_Actual).
    QString Bodega_Actual;

protected:
    QString Codigo_Llave1() const override;
    int Subitem(Dato_Lista dato) const override;
    QString Consulta_Llave1() const override;
    QString Consulta_Llave2() const override;
    QString Consulta_Correlativo() const override;
    QString Consulta_Siguiente() const override;
    QString Parametros_ABC() override;
    QString Sentencia_Autoriza() const override;
    void Imprime_Documento(const QString& destino) override;
    void Define_Columnas_Grid() override;
    void Lee_Lineas() override;
    bool Graba_Linea(int fila) override;
    bool Borra_Linea(int fila) override;
    bool Es_Linea_Actual(int fila) const override;
    void Llena_Linea_Nueva(int fila) override;
    int Columna_Cantidad() const override { return 4; }
    QString Uso_Producto() const override { return QStringLiteral("INVC"); }
    void Habilita_Propios(bool edita) override;
    void Bloquea_Detalle() override;
    bool Teclado_Propio(const QWidget* control) const override;
    void CONPROD_ButtonClick(const QString& clave) override;
    bool Valida_Encabezado() override;
    bool Valida_Linea() override;
    void Form_Unload() override;
    void Opcion_Extra(const QString& clave) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Llaves_Documento() const;
    void BODEGA_Click();
    void Abre_Lista_Proveedor();
    void DETALLE_Deja_Celda(int col, int fila, int nueva_col, int nueva_fila);
    bool Sin_Costo() const;
    struct Privado;
    std::unique_ptr<Privado> d;
};
