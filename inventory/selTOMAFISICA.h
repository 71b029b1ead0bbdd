#pragma once
// Physical counts of stock (IN_TOMA_FISICA_ENC): for the company, the warehouses a count covers,
// optional ranges of families and products, and the quantities found per warehouse, location,
// product and unit. A count is entered pending, line by line (every accepted line is saved at
// once), and is then authorised, which makes the stock equal to what was counted, or cancelled
// with a reason; its results and its counting sheet print.
#include "inventory/DocumentoInventario.h"

class selTOMAFISICA final : public DocumentoInventario {
    Q_OBJECT
public:
    explicit selTOMAFISICA(QWidget* parent = nullptr);
    ~selTOMAFISICA() override;

    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;

    // The count's own method set.
    void Llenamos_bodegas(const QString& numero);
    void Autoriza_mov();
    void Anula_mov();
    void Imprime_Toma(const QString& destino);
    void Imprime_Toma_Manual();

    QString Bodega_Actual;

protected:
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
    QString Uso_Producto() const override { return QStringLiteral("INVT"); }
    bool Graba_Transaccion() override;
    bool Valida_Encabezado() override;
    bool Valida_Linea() override;
    void Habilita_Propios(bool edita) override;
    bool Teclado_Propio(const QWidget* control) const override;
    void CONPROD_ButtonClick(const QString& clave) override;
    QStringList Llaves_Captura() const override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Muestra_Estado();
    void Bodega_Click();
    void Familia_Click(bool inicial);
    void Abre_Lista_Rango(bool inicial);
    void Refresca_Tras_Cambio(QCheckBox* filtro, const QString& numero);
    QString Literal_Numero() const;
    QString unidad_tecleada_;
    // The count was just saved: reading it back keeps the place of the reading just entered.
    bool recien_grabado_ = false;
    struct Privado;
    std::unique_ptr<Privado> d;
};
