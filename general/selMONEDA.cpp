#include "general/selMONEDA.h"

#include "frame/Codigos.h"
#include "frame/Entradas.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Reportes.h"

#include <QComboBox>
#include <QLineEdit>

struct selMONEDA::Privado {
    QLineEdit* TASA_EQUIVALENTE_A_BASE = nullptr;
};

selMONEDA::selMONEDA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selMONEDA"), QStringLiteral("Monedas"), parent), d(std::make_unique<Privado>())
{
    Agrega_Clave(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_MONEDA"), QStringLiteral("Descripción corta :"), 20, false);
    Agrega_Texto(QStringLiteral("SIMBOLO"), QStringLiteral("Símbolo :"), 3, true);
    // Seven decimals in fourteen characters leave six whole digits.
    Opciones_Numero tasa;
    tasa.decimales = 7;
    tasa.miles = true;
    d->TASA_EQUIVALENTE_A_BASE =
        Agrega_Numero(QStringLiteral("TASA_EQUIVALENTE_A_BASE"), QStringLiteral("Tasa de cambio :"), 14, tasa, true);
    QComboBox* estado = Agrega_Estado(QStringLiteral("ESTADO_MONEDA"), QStringLiteral("Estado :"));
    estado->clear();
    estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Agrega_Tip(QStringLiteral("TASA_EQUIVALENTE_A_BASE"),
               QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base"));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));
    // A rate keeps its seven stored decimals in the detail (the list shows five).
    Detalle_Desde_Tabla = true;
    Limpiar();
}

selMONEDA::~selMONEDA() = default;

void selMONEDA::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_MONEDA");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código"), 675, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_MONEDA"), QStringLiteral("Descripción corta"), 1455, 0, c, 20, 0);
    Define_Columna(QStringLiteral("SIMBOLO"), QStringLiteral("Símbolo"), 780, 0, c, 3, 0);
    Define_Columna(QStringLiteral("TASA_EQUIVALENTE_A_BASE"), QStringLiteral("Tasa a base"), 1095, 1, QStringLiteral("N"), 6, 5);
    Define_Columna(QStringLiteral("Case ESTADO_MONEDA When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selMONEDA::Limpiar()
{
    FormaCatalogo::Limpiar();
    d->TASA_EQUIVALENTE_A_BASE->setText(QStringLiteral("0.00000"));
}

bool selMONEDA::Valida_Campos()
{
    for (const Campo& c : Campos()) {
        if (!c.requerido) continue;
        QString mensaje;
        const bool no_cero = c.control == d->TASA_EQUIVALENTE_A_BASE;
        if (Valida_Requerido(c.control, nullptr, 0, no_cero, mensaje, false)) return false;
    }
    return true;
}

void selMONEDA::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Listado")) return;
    Registros->setFocus();
    Ejecuta_Reporte(QStringLiteral("GN_Moneda"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa(),
                    QStringLiteral("Catálogo de monedas por empresa"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
