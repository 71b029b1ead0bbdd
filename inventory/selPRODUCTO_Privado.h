#pragma once
// What the files of the product form share: its widgets and state, and the small helpers its tabs use.
#include "inventory/selPRODUCTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "frame/ui/Visor_Imagen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace Forma_Producto {

inline const QString Nota = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
// The mark a code box carries after its text changed: the subcode grid is rebuilt.
inline const QString Cambio = QStringLiteral("CAMBIO");

// Indexes of the classification codes (and of their pick-list images; 5 is the supplier).
enum Codigo_Clasificacion { Tipo_Prod = 0, Tipo_Subcodigo = 1, Familia = 2, Subfamilia = 3, Marca = 4, Proveedor = 5 };

}  // namespace Forma_Producto

struct selPRODUCTO::Privado {
    QTabWidget* Producto = nullptr;
    QLabel* lblNota = nullptr;

    // General.
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QPlainTextEdit* DESCRIPCION_PRODUCTO = nullptr;
    QLineEdit* DESCRIPCION_CORTA_PRODUCTO = nullptr;
    QLineEdit* CODIGO_BARRAS = nullptr;
    QLineEdit* COD_PRODUCTO_PROVEEDOR = nullptr;
    QComboBox* ESTADO_PRODUCTO = nullptr;
    QComboBox* TIPO_COSTO = nullptr;
    QLineEdit* COSTO_PROMEDIO = nullptr;
    QLineEdit* COSTO_ACTIVO = nullptr;
    QComboBox* ORIGEN_PRODUCTO = nullptr;
    QComboBox* SUGERENCIA_COMPRA = nullptr;
    QComboBox* TPO_TIEMPO_DISPONIBLE = nullptr;
    QLineEdit* MIN_TIEMPO_DISPONIBLE = nullptr;
    QLineEdit* MAX_TIEMPO_DISPONIBLE = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QLineEdit* DESCUENTO_PRODUCTO = nullptr;

    // Clasificación: product type, subcode type, family, sub-family, brand.
    std::array<QLineEdit*, 5> codigo{};
    std::array<QLabel*, 5> des{};
    std::array<QLabel*, 6> lbl{};     // index 5: lblPROVEEDOR
    std::array<QLabel*, 6> CONLIS{};  // index 5: the supplier's
    QComboBox* CODIGO_BARRAS_SUBCODIGO = nullptr;
    // The stored codes of a product being read, written into the boxes once the row is read.
    std::array<QString, 5> etiqueta_codigo{};
    // Rebuild marks of the brand and the subcode type (their boxes' Tag).
    QString tag_marca;
    QString tag_tipo_subcodigo;

    // Subcódigos.
    Grid* SCOD = nullptr;
    // "L": the subcodes are free rows; "": the value matrix (the Tag of Producto).
    QString tag_producto;
    int Primera_Columna_Valor = 0;
    QString Valor_Anterior;

    // UM and Asociados.
    Grid* UM = nullptr;
    QComboBox* PRODUCTO_COMPUESTO = nullptr;
    Grid* ASOCIADO = nullptr;
    int Decimales_Cantidad = 0;

    // Existencia.
    QLabel* DISPONIBLE_PRODUCTO = nullptr;
    QLabel* RESERVA_PRODUCTO = nullptr;
    QLabel* TRANSITO_PRODUCTO = nullptr;
    QLabel* TOTAL = nullptr;
    QGroupBox* frmproveedor = nullptr;
    QLineEdit* CODIGO_PROVEEDOR = nullptr;
    QPushButton* cmdNewCol = nullptr;
    Grid* PRODPROV = nullptr;

    // Imagen.
    QFrame* frmIMAGEN = nullptr;
    QLabel* PImagen = nullptr;
    QScrollBar* Horizontal = nullptr;
    QScrollBar* Vertical = nullptr;
    Visor_Imagen* visor = nullptr;
    QPushButton* Importar = nullptr;
    QPushButton* cmdDel_Imagen = nullptr;
    QCheckBox* AJUSTAR = nullptr;
    QLabel* Archivo = nullptr;
    // "*": a picture was imported and is stored by the next save (the Tag of Importar).
    QString tag_importar;

    // Tips (help pictures) by index.
    std::array<QLabel*, 6> Tip{};

    // Whether the login lacks the cost right: both costs show only the mask.
    bool costo_oculto = false;
    // The tab shown before the current one (for the tab handler).
    int pestana_previa = 0;
    // A product being read or cleared: no question, no immediate delete.
    bool cargando = false;
    // While the save runs, the grids' focus handlers leave the cursors as the save puts them.
    bool grabando = false;

    QString Producto_Actual() const { return CODIGO_PRODUCTO->text().trimmed(); }
    QString Literal_Producto() const { return Convierte_Texto_SQL(CODIGO_PRODUCTO->text()); }
    // " Where CODIGO_EMPRESA = ... And CODIGO_PRODUCTO = ..." for the product in the box.
    QString Condicion() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_PRODUCTO = ")
            + Literal_Producto();
    }

    // Subcódigos: the levels of the subcode type the grid was last built for.
    std::array<Nivel_Subcodigo, 5> niveles_scod{};
    int total_niveles_scod = 0;

};
