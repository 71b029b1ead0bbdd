#pragma once
// What the files of the client form share: its widgets and state, and the small helpers its tabs use.
#include "general/selCLIENTE.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/FuenteRich.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCLASE_CLIENTE.h"
#include "general/lisCONDICION_PAGO.h"
#include "general/lisMONEDA.h"
#include "general/lisNIVEL_PRECIO.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace Forma_Cliente {

inline const QString Nota = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
inline const QString Nota_Fuente = QStringLiteral("** Click derecho = Cambio de font");
constexpr int Maximo_Codigo = 2147483647;
constexpr int Banderas_Fuente = 65795;

enum Pestana { General = 0, Categoria = 1, Factura = 2, Observaciones = 3, Persona = 4, Empresa_Tab = 5, Descuento = 6 };

// A drop-down list that tells when its list is opened (the remembered type of the type lists).
class ComboDespliega final : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> Al_Desplegar;
    void showPopup() override
    {
        if (Al_Desplegar) Al_Desplegar();
        QComboBox::showPopup();
    }
};

// A grid under its caption, taking the height its page leaves.
inline Grid* Nuevo_Grid(QVBoxLayout* en, const QString& nombre, const QString& etiqueta, const QString& titulo)
{
    auto* grid = new Grid;
    grid->setObjectName(nombre);
    en->addWidget(Nueva_Etiqueta(nullptr, etiqueta, titulo, grid));
    en->addWidget(grid, 1);
    return grid;
}

// The list of addresses a mail is opened with: only "mailto:", each address kept whole inside the
// path so that nothing typed can add headers or another scheme.
inline QString Direccion_Correo(const QStringList& direcciones)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(direcciones.join(QLatin1Char(',')));
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace Forma_Cliente

struct selCLIENTE::Privado {
    QTabWidget* TABS = nullptr;
    Grid* NIT_CLIENTE = nullptr;
    Grid* DIAS = nullptr;
    Grid* VENDEDORES = nullptr;
    Grid* FECHAS = nullptr;
    Grid* CONTACTOS = nullptr;
    Grid* DISPOSITIVOS = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLineEdit* NOMBRE_CORTO_CLIENTE = nullptr;
    QPlainTextEdit* NOMBRE_CLIENTE = nullptr;
    QLineEdit* TELEFONO_CLIENTE = nullptr;
    QLineEdit* FAX_CLIENTE = nullptr;
    QLineEdit* DIRECCION_CLIENTE = nullptr;
    QLineEdit* EMAIL_CLIENTE = nullptr;
    QLineEdit* WEBSITE_CLIENTE = nullptr;
    QLineEdit* LIMITE_CREDITO_CLIENTE = nullptr;
    QLineEdit* SALDO_CLIENTE = nullptr;
    QDateEdit* FECHA_INICIO_RELACION = nullptr;
    QComboBox* ESTADO_CLIENTE = nullptr;
    Forma_Cliente::ComboDespliega* TIPO_CLIENTE = nullptr;
    std::array<QLineEdit*, 4> codigo{};        // CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION
    std::array<QLabel*, 4> des{};
    std::array<QLabel*, 4> lbl{};
    std::array<QLabel*, 4> CONLIS{};
    QComboBox* UBICACION_CLIENTE = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QComboBox* PAGA_EN_CHEQUES = nullptr;
    QTextEdit* OBSERVACION_CLIENTE = nullptr;
    QComboBox* GENERO_PERSONA = nullptr;
    QComboBox* ESTADO_CIVIL = nullptr;
    QDateEdit* FECHA_NACIMIENTO = nullptr;
    QDateEdit* FECHA_ANIVERSARIO = nullptr;
    QLineEdit* NOMBRE_ESPOSO = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLabel* DESCUENTO_DISPOSITIVO = nullptr;
    QLabel* MAX_DESCUENTO = nullptr;
    Forma_Cliente::ComboDespliega* TIPO_DISPOSITIVO = nullptr;
    QLabel* lblEMAIL_CLIENTE = nullptr;
    QLabel* lblWEBSITE_CLIENTE = nullptr;
    std::array<QLabel*, 3> MASK{};
    QLabel* lblNota = nullptr;

    // The new-client defaults of the company (empty when it has no row).
    std::map<QString, QString> omision;
    // The type shown when the type list was last opened (TIPO_CLIENTE.Tag).
    QString tipo_previo;
    // The device type shown when its list was last opened, and whether device cells changed since
    // the device lines were loaded or saved (TIPO_DISPOSITIVO.Tag, lblTIPO_DISPOSITIVO.Tag).
    QString dispositivo_previo;
    bool dispositivos_cambiados = false;
    // The device layout the grid has now.
    QString tipo_grid;
    // While adding, device lines of a type the user switched away from wait here: a client's
    // devices are written with the client, never before it exists.
    std::map<QString, std::vector<QStringList>> dispositivos_pendientes;
    // While the save runs, the grids' focus handlers leave the cursors as the save puts them.
    bool grabando = false;
    // A load in progress: no question, no immediate delete.
    bool cargando = false;

    QString Literal_Cliente() const { return Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()); }
    QString Condicion() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_CLIENTE = ")
            + Literal_Cliente();
    }
    QString Omision(const char* columna) const
    {
        const auto it = omision.find(QLatin1String(columna));
        return it == omision.end() ? QString() : it->second;
    }
};
