#pragma once
// The sending side of a transfer between warehouses (IN_TRASLADO_BODEGA_ENC and its lines): the
// transfers of an origin warehouse of the working branch, each to any warehouse of the company,
// whose lines take a quantity of a product in one of its units from a location of the origin to
// a location of the destination. A pending transfer is written line by line and may be changed
// or deleted; its exit, generated through the database, takes the goods out of the origin into
// transit and prints the exit movement.
#include "inventory/DocumentoInventario.h"

class selTRASLADO_OUT final : public DocumentoInventario {
    Q_OBJECT
public:
    explicit selTRASLADO_OUT(QWidget* parent = nullptr);
    ~selTRASLADO_OUT() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;
    // Prints the exit movement of the shown transfer ("P" preview, "I" printer).
    void Imprime_Salida(const QString& destino);

protected:
    int Subitem(Dato_Lista dato) const override;
    QString Consulta_Llave1() const override;
    QString Consulta_Llave2() const override { return QString(); }
    QString Consulta_Correlativo() const override;
    QString Consulta_Siguiente() const override;
    QString Parametros_ABC() override;
    QString Sentencia_Autoriza() const override;
    QString Pregunta_Autoriza(const QString& numero) const override;
    void Imprime_Documento(const QString& destino) override { Imprime_Salida(destino); }
    void Define_Columnas_Grid() override;
    void Lee_Lineas() override;
    bool Graba_Linea(int fila) override;
    bool Borra_Linea(int fila) override;
    bool Es_Linea_Actual(int fila) const override;
    void Llena_Linea_Nueva(int fila) override;
    int Columna_Cantidad() const override { return 4; }
    void Llave1_Click() override;
    QString Uso_Producto() const override { return QStringLiteral("INVS"); }
    bool Valida_Encabezado() override;
    bool Valida_Linea() override;
    void Habilita_Propios(bool edita) override;
    bool Teclado_Propio(const QWidget* control) const override;
    void CONPROD_ButtonClick(const QString& clave) override;
    // The capture file names a transfer by its origin warehouse and number.
    QStringList Llaves_Captura() const override;
    void Opcion_Extra(const QString& clave) override;

private:
    QString Llaves_Documento() const;
    void BODEGA_DESTINO_Click();
    void ESTADO_TRASLADO_Click();
    struct Privado;
    std::unique_ptr<Privado> d;
};
