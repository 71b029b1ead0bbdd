#pragma once
// The company's products and services (IN_PRODUCTO) with everything they own: units of measure
// and their uses, subcodes, associated products, supplier conditions and a picture. The whole
// product is written in one transaction.
#include "frame/forms/FormaCatalogo.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class Grid;
class QLineEdit;
class QTabWidget;

class selPRODUCTO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selPRODUCTO(QWidget* parent = nullptr);
    ~selPRODUCTO() override;

    // The tabs of Producto, by index.
    enum Pestana { General = 0, Clasificacion = 1, Subcodigos = 2, Unidades = 3, Asociados = 4, Existencia = 5, Imagen = 6 };

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;
    void Form_KeyDown(int& tecla, int shift) override;

    void LeeDatos();
    void Alinea_Control();
    void Define_grids();
    // Whether the subcode type ("T") or the brand ("M") may change: in modify mode a product
    // with stored subcodes loses them first, after the user agrees.
    bool Verifica_cambio(const QString& tipo);
    void Cambia_decimales();
    int Decimales_Cantidad() const;

    // Classification, cost and supply fields.
    void CODIGO_TIPO_PROD_Change();
    void CODIGO_TIPO_SUBCODIGO_Change();
    void CODIGO_FAMILIA_Change();
    void CODIGO_SUBFAMILIA_Change();
    void CODIGO_MARCA_Change();
    void CONLIS_DblClick(int indice);
    void TIPO_COSTO_Click();
    void SUGERENCIA_COMPRA_Click();
    void Producto_Click(int previa);

    // Units of measure and their uses.
    void LeeUM();
    bool Graba_UM();
    bool Elimina_UM();
    bool Del_UM();

    // Associated products.
    void LeeASOCIADOS();
    bool Graba_ASOC();
    bool Elimina_ASOCIA();
    bool Del_ASOCIADO();

    // Subcodes: the value matrix, or free rows when a level of the subcode type is free text.
    void Define_SCod();
    void LeeSCOD_Valor();
    void LeeSCOD_Libre();
    bool ValGraba(int columna, int fila, int modalidad);
    bool LibGraba(int columna, int fila, int modalidad);
    QVariant LlaveCol(int columna, int fila);
    bool Graba_SubCodigo();
    bool Elimina_SubCodigo(bool procesa);

    // Supplier conditions.
    void LeeProdProv();
    void NuevaCol(const QString& proveedor, bool lee_datos);
    bool Graba_PP();
    bool Elimina_ProdProv();
    void cmdNewCol_Click();

    // The picture.
    void LeeIMAGEN();
    bool Graba_IMAGEN();
    void Importar_Click();
    void cmdDel_Imagen_Click();

protected:
    void Habilita_Detalle() override;
    void Habilita_Campos() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Valida_Adicional() override;
    QString Parametros_ABC() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Each tab's page, built in that tab's own file.
    void Crea_General();
    void Crea_Clasificacion();
    void Crea_Subcodigos();
    void Crea_Unidades();
    void Crea_Asociados();
    void Crea_Existencia();
    void Crea_Imagen();
    // Both costs masked for a login without the cost right, asked again at every read.
    void Aplica_Mascara_Costo();
    bool Costo_Enmascarado(const QLineEdit* costo) const;
    // The quantity decimals on the conversion factors of the unit grid.
    void Aplica_Decimales_UM();
    // Each grid's rows checked before anything is written (false: the message was given and the
    // cell shown).
    bool Valida_Grid_Subcodigos();
    bool Valida_Grid_Unidades();
    bool Valida_Grid_Asociados();
    bool Valida_Grid_Proveedores();
    // Each file's share of Define_grids, Limpiar and the event filter.
    void Define_Grid_Unidades();
    void Define_Grid_Asociados();
    void Define_Grid_Proveedores();
    void Limpia_Unidades();
    void Limpia_Asociados();
    void Limpia_Proveedores();
    void Limpia_Imagen();
    bool Filtro_General(QObject* objeto, QEvent* evento);
    bool Filtro_Imagen(QObject* objeto, QEvent* evento);
    // The picture's keys while its tab is shown (they are not consumed).
    struct Privado;
    std::unique_ptr<Privado> d;

    // Subcódigos: the grid as a value matrix or as free rows, and what the user does in it.
    struct Nivel_Subcodigo {
        QString tipo;   // C colour of the brand, L free text, V value of the value type
        QString nivel;  // the value type of a V level
    };
    bool Lee_Niveles_SCOD();
    QString Titulo_Nivel(const Nivel_Subcodigo& nivel);
    // The active values of a level (code, description); false after the message when a colour
    // level finds no brand.
    bool ID_VALOR_COL(const Nivel_Subcodigo& nivel, QList<QStringList>& valores);
    void SCOD_VALOR();
    void Columnas_Valor(const Nivel_Subcodigo& nivel);
    void Llena_Lineas(int columna, const QList<QStringList>& valores);
    void Posiciona(int columna, const QString& valor, int& fila);
    void SCOD_LIBRE();
    bool Envia_Subcodigo(int modalidad, const QStringList& niveles, const QString& estado);
    bool Subcodigo_Guardado(const QStringList& niveles);
    void SCOD_Cambio_Nivel(int columna, int fila);
    void SCOD_EditMode(int col, int fila, int modo);
    void SCOD_KeyDown(int& tecla, int& shift);
    void SCOD_ButtonClicked(int col, int fila, int estado);
    void SCOD_RightClick(int col, int fila);

    // Units ("  UM  ") and associated products ("Asociados").
    // The editing rules both grids share: a row past the end, a stored code retyped or removed
    // with Shift+Del only after its stored row went (borra), codes in capitals.
    void Conecta_Grid_Lineas(Grid* grid, bool (selPRODUCTO::*borra)());
    // A row's associated product changed: its description, units and quantity decimals.
    void ASOCIADO_Change(int fila);
    // The product pick list for a row of the associated products.
    void Lista_Asociado(int fila, bool aplica_edicion);
};
