#pragma once
// The report engine's own (only its files include this): the rows a report shows and the values
// of its formulas, read from the template's data source (the program's connection or a capture
// file) with the selection formula as the rows' condition.
#include "frame/reports/PlantillaReporte.h"

#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace motor_reporte {

struct Columna {
    QString nombre;
    unsigned tipo = 0;
};

// The row a band shows and the rows its totals count ([desde, hasta]).
struct Ambito {
    int fila = -1;
    int desde = 0;
    int hasta = -1;
};

class FuenteReporte;

// A run's data: what the layout reads of the rows goes through here.
class DatosReporte {
public:
    DatosReporte();
    ~DatosReporte();
    DatosReporte(const DatosReporte&) = delete;
    DatosReporte& operator=(const DatosReporte&) = delete;

    // The source a connect text names ("" the program's own connection); false when it is refused
    // or cannot be opened, which has been shown. nombre names the report in the messages. The
    // pictures an earlier run read are forgotten.
    bool Abre_Fuente(const QString& conexion, const QString& nombre);
    void Cierra_Fuente();
    bool Aplica_Formulas(const PlantillaReporte& p, const QStringList& asignaciones, QString& error);
    bool Lee_Datos(const PlantillaReporte& p, const ControlReporte& c, QString& error);
    // The template's query as the database is asked to plan it, each of its marks a parameter whose
    // type the database infers.
    QString Consulta_Sin_Valores(const PlantillaReporte& p) const;

    int Total_Filas() const { return static_cast<int>(filas.size()); }
    int Indice(const QString& nombre) const;
    ValorReporte Formula(const QString& nombre) const;
    // Whether the condition, by its formula's value, hides what it belongs to.
    bool Oculto(const std::optional<Condicion>& c) const;
    // A field as the report prints it; "" for no row or no column.
    QString Formatea(int fila, int col, const QString& formato) const;
    QImage Carga_Imagen(const Imagen_Plantilla& imagen, int fila);
    // The exact sum of a column over the rows of a band.
    QString Suma_Columna(const Ambito& a, int col) const;
    // Whether rows a and b hold the same values (nulls alike) in the columns claves.
    bool Misma_Clave(const std::vector<int>& claves, int a, int b) const;

private:
    bool Sustituye(const QString& sql, const std::function<bool(QChar, const QString&, QVariant&, QString&)>& valor,
                   QList<QVariant>& valores, QString& salida) const;

    std::unique_ptr<FuenteReporte> fuente;
    std::vector<Columna> columnas;
    std::vector<std::vector<QString>> filas;
    std::vector<std::vector<bool>> nulos;
    std::map<QString, ValorReporte> formulas;  // by name in capitals
    std::map<QString, QImage> imagenes;        // by image and bound values
};

}  // namespace motor_reporte
