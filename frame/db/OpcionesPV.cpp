/*
 * Stores each flag as text in a per-user INI file. Reading and writing both open the store anew,
 * inside a group named after product and version, so they meet only while that name is the same.
 */
#include "frame/db/OpcionesPV.h"

#include "frame/db/Producto.h"

#include <QSettings>

#include <memory>

namespace {

// KVL_PV's own settings whichever program asks, in the flags' section (no character of it or of
// the keys needs escaping).
std::unique_ptr<QSettings> Almacen_PV()
{
    auto almacen = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"),
                                               QStringLiteral("KVL_PV"));
    // The group stays open on the returned object, so callers pass bare keys.
    almacen->beginGroup(Seccion_Opciones_PV());
    return almacen;
}

}  // namespace

QString Clave_Opcion_PV(Opcion_PV opcion)
{
    switch (opcion) {
    case Opcion_PV::HFF: return QStringLiteral("HFF");
    case Opcion_PV::RIF: return QStringLiteral("RIF");
    case Opcion_PV::SNC: return QStringLiteral("SNC");
    case Opcion_PV::ULT: return QStringLiteral("ULT");
    }
    return {};
}

QString Seccion_Opciones_PV()
{
    return Nombre_Producto() + QStringLiteral(" [") + Formatea_Version(Version_Programa())
        + QStringLiteral("] - Punto de Venta");
}

bool Lee_Opcion_PV(Opcion_PV opcion)
{
    const QString texto = Almacen_PV()->value(Clave_Opcion_PV(opcion), QStringLiteral("False")).toString().trimmed();
    if (texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool numero = false;
    // Text that is no number leaves numero false: "-1" and "0.5" read as true, "0" and "abc" as
    // false.
    const double valor = texto.toDouble(&numero);
    return numero && valor != 0;
}

void Guarda_Opcion_PV(Opcion_PV opcion, bool valor)
{
    auto almacen = Almacen_PV();
    almacen->setValue(Clave_Opcion_PV(opcion), valor ? QStringLiteral("True") : QStringLiteral("False"));
    // Writes the change to the file now and picks up what other programs stored meanwhile.
    almacen->sync();
}
