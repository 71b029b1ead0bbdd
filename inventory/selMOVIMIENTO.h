#pragma once
// Stock entries and exits (IN_MOVIMIENTO_ENC and its lines): one document per warehouse of the
// working branch, movement type and number, whose lines name a location, a product, a unit and
// the quantity that enters or leaves.
#include "inventory/DocumentoInventario.h"

class selMOVIMIENTO final : public DocumentoInventario {
    Q_OBJECT
public:
    explicit selMOVIMIENTO(QWidget* parent = nullptr);
    ~selMOVIMIENTO() override;

    void Datos_seleccion() override;

protected:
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
    bool Graba_Filas(const QList<int>& filas, int& rechazada) override;
    bool Borra_Linea(int fila) override;
    bool Es_Linea_Actual(int fila) const override;
    void Llena_Linea_Nueva(int fila) override;
    int Columna_Cantidad() const override { return 4; }
    void Llave1_Click() override;
    QString Uso_Producto() const override;
    void CONPROD_ButtonClick(const QString& clave) override;

private:
    QString Llaves_Documento() const;
    bool entrada_ = false;
};
