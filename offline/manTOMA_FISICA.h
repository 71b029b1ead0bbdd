#pragma once
// The count window of KVL_INF: a counter scans a warehouse, a location and a product's identifier,
// checks the unit and the quantity and presses Enter; each reading goes into the capture file
// (LECTURA_PRODUCTO), never the central database. The grid shows the readings of the warehouse
// and location, prints a row's labels, and changes a row's unit, a new product's description or
// deletes a row. A product the file does not hold is created in it, once, under the description
// typed. With the count log switched on every reading, change and deletion is written beside the
// capture file.
#include <QWidget>

#include <memory>

class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class manTOMA_FISICA final : public QWidget {
    Q_OBJECT
public:
    explicit manTOMA_FISICA(QWidget* parent = nullptr);
    ~manTOMA_FISICA() override;

    void Definimos_Grid();
    // Reloads the grid with the readings of the warehouse and location while they are due.
    void Leer();
    void Agregamos_ums_producto(const QString& producto, int fila, const QString& unidad);
    void Recuperamos_bod_ubica();
    void Recuperamos_producto();
    void cmdDEL_BODEGA_Click();
    void cmdDEL_UBICACION_Click();
    // The label button of a row: its labels on the label printer.
    void DETALLE_TOMA_ButtonClicked(int col, int fila);
    void Form_KeyDown(int& tecla, int shift);

    // Recording a reading (Enter) and what it uses.
    void Registra_Lectura();
    void Nuevo_Producto();
    bool Verifica_um();
    int Encontro_dentro(const QString& producto, const QString& unidad);
    void Genera_bitacora(const QString& accion, const QString& bodega, const QString& ubicacion, const QString& producto,
                         const QString& identificador, const QString& unidad, const QString& cantidad, const QString& archivo,
                         const QString& confirmacion);
    void Obtenemos_flag_debug();

    // Changes made in the grid.
    void DETALLE_TOMA_ComboDropDown(int col, int fila);
    void DETALLE_TOMA_ComboSelChange(int col, int fila);
    void DETALLE_TOMA_DblClick(int col, int fila);
    void DETALLE_TOMA_KeyDown(int& tecla, int& shift);

    // Window values (for the tests and the recording).
    QString Archivo_Toma() const;
    int Flag_Debug() const;
    bool Releer_Lecturas() const;
    bool Limpia_Cantidad() const;

    QComboBox* CODIGO_BARRAS_BODEGA = nullptr;
    QLineEdit* CODIGO_BODEGA = nullptr;
    QPushButton* cmdDEL_BODEGA = nullptr;
    QComboBox* CODIGO_BARRAS_UBICACION = nullptr;
    QLineEdit* CODIGO_UBICA = nullptr;
    QPushButton* cmdDEL_UBICACION = nullptr;
    QComboBox* CODIGO_BARRAS_PRODUCTO = nullptr;
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QComboBox* CODIGO_UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLabel* lblDESCRIPCION_PRODUCTO = nullptr;
    QLineEdit* DESCRIPCION_PRODUCTO = nullptr;
    Grid* DETALLE_TOMA = nullptr;
    QLabel* lblNota = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    QSize sizeHint() const override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Form_Load();
    void Form_Activate();
    bool Archivo_Disponible();
    void Llena_Lista(QComboBox* combo);
    void Limpia_Entradas_Lectura();
    int Decimales_Cantidad() const;
};
