/*
 * Checks one bolt case after another: Check clears the last outcome, Prepare looks up size and
 * material and turns the record's fields into a NasaCase, ComputeNasaMargins works out the
 * margins, and the verdict goes into outcome_. Outcome, WriteResults and AddToReport read what the
 * latest case left there, so they belong after Check or Refuse and before the next one. SetLayout
 * must come before the first Check, since Prepare dereferences the layout it stores. Defaults are
 * noted as bits in outcome_.defaults, which Check adds to the totals SummaryNotes prints.
 */
#include "loadset/methods/nasa5020b/Nasa5020bCheck.h"

#include "loadset/report/ReportCollector.h"
#include "text/Exceptions.h"

namespace karnwell::loadset {
namespace {

// Endings for messages about a missing input: with kFromTorques, Prepare answers "nut_factor is
// needed: the preload comes from torques".
constexpr const char* kPreloadAndTension = ": a preload is known and axial is above 0";
constexpr const char* kFromTorques = ": the preload comes from torques";
// Opens with a second remedy instead of a colon because GeometryDiameter puts it straight after
// "give diameter": a given shear_allowable makes Eq. 12, and with it the diameter, unnecessary.
constexpr const char* kBodyInShear = " or shear_allowable: the body is in the shear plane";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// The numbers in these texts repeat the fallbacks Prepare applies, so changing one there, such as
// 0.05 for relaxation, means changing it here too.
std::string DefaultText(NasaDefault used, const std::string& geometryName) {
  switch (used) {
    case NasaDefault::Acceleration:
      return "acceleration 1";
    case NasaDefault::Diameter:
      return "diameter from " + geometryName;
    case NasaDefault::TensionAllowable:
      return "tension_allowable Ftu*As";
    case NasaDefault::ShearAllowableBody:
      return "shear_allowable Eq. 12";
    case NasaDefault::ShearAllowableThreads:
      return "shear_allowable Eq. 13";
    case NasaDefault::Fasteners:
      return "fasteners 1";
    case NasaDefault::SeparationCritical:
      return "separation_critical yes";
    case NasaDefault::Relaxation:
      return "relaxation 0.05";
    case NasaDefault::ThermalIncrease:
      return "thermal_increase 0";
    case NasaDefault::ThermalDecrease:
      return "thermal_decrease 0";
    case NasaDefault::Creep:
      return "creep 0";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// The indexes are built from tables_ and not from the parameter, which has been moved from by
// then. The strict flag and the default texts are taken once, as no method changes tables_ later.
Nasa5020bMethod::Nasa5020bMethod(NasaTables tables) : tables_(std::move(tables)) {
  IndexNames(tables_.sizes, sizeIndex_);
  IndexNames(tables_.materials, materialIndex_);
  IndexNames(tables_.geometry, geometryIndex_);
  reading_.strict = tables_.strict.enabled;
  for (std::size_t i = 0; i < kNasaDefaultCount; ++i) {
    defaultTexts_[i] = DefaultText(static_cast<NasaDefault>(i), tables_.geometryName);
  }
}

// Keeps a pointer to layout, so the caller must keep it alive while cases are checked or
// described. Returns the message for the first run value that cannot be read, or an empty string.
std::string Nasa5020bMethod::SetLayout(const CaseLayout& layout) {
  reading_.layout = &layout;
  // Cleared first so that the early return below leaves no earlier layout's run values in use.
  reading_.runValues = nullptr;
  // A value given for the whole run is read once here, so that one that
  // cannot be read stops the run instead of failing every case.
  const CsvRecord none;
  // Starts at Axial because the columns before it (case, size and material) hold names, with no
  // number to read.
  for (std::size_t column = Index(NasaColumn::Axial); column < kNasaColumnCount; ++column) {
    if (!layout.FromRunValue(column)) continue;
    const std::string_view text = layout.Field(none, column);
    if (std::string problem = ReadNasaField(column, text, reading_, runValues_); !problem.empty()) {
      return "--value " + std::string(NameOf(static_cast<NasaColumn>(column))) + "=" + std::string(text) + ": " +
             problem;
    }
  }
  // Read leniently, a value the window's leniency read is counted in each
  // case, as a field of the file would be.
  reading_.runValues = runValues_.looseFields == 0 ? &runValues_ : nullptr;
  return {};
}

// Leaves the margins and rows of an earlier case in place, which is why WriteResults and
// AddToReport look at the verdict before using them.
void Nasa5020bMethod::Fail(const std::string& reason) {
  outcome_.verdict = CaseVerdict::Error;
  outcome_.result = "ERROR: " + reason;
}

// Records an error for a case that does not go through Check. The loose field count is cleared
// because it would otherwise still be that of the case before.
void Nasa5020bMethod::Refuse(const std::string& reason) {
  Fail(reason);
  outcome_.looseFields = 0;
}

// Takes the diameter from the geometry row named like the size. Without a row the message joins
// need to its start, as in: give diameter: the preload comes from torques, and size "M8" has no
// row in BoltGeometry.csv.
std::string Nasa5020bMethod::GeometryDiameter(std::string_view size, const char* need, double& diameter) {
  const auto row = geometryIndex_.find(size);
  if (row == geometryIndex_.end()) {
    return std::string("give diameter") + need + ", and size " + Quoted(size) + " has no row in " +
           tables_.geometryName;
  }
  const std::vector<std::string>& problems =
      tables_.strict.enabled ? tables_.geometryRowProblems : tables_.geometryDefaultProblems;
  // Tested before the diameter is taken, so a row with a problem yields its reason, and the
  // default is not noted as used.
  if (const std::string& problem = ProblemOfRow(problems, row->second); !problem.empty()) return problem;
  diameter = tables_.geometry[row->second].area;
  Use(NasaDefault::Diameter);
  return {};
}

// Works down a list of conditions and returns at the first one that fails, so a case reports one
// reason even if several apply. Inputs are demanded only where the loads and the other inputs call
// for them; members of fastener that are not needed keep their initial values.
std::string Nasa5020bMethod::Prepare(const CsvRecord& record, NasaCase& fastener) {
  const CaseLayout& layout = *reading_.layout;
  const std::string_view size = layout.Field(record, Index(NasaColumn::Size));
  const auto sizeRow = sizeIndex_.find(size);
  if (sizeRow == sizeIndex_.end()) return size.empty() ? "No size given" : "Unknown size " + Quoted(size);
  const std::string_view material = layout.Field(record, Index(NasaColumn::Material));
  const auto materialRow = materialIndex_.find(material);
  if (materialRow == materialIndex_.end()) {
    return material.empty() ? "No material given" : "Unknown material " + Quoted(material);
  }
  // Copied to the outcome as well, because the NasaCase ends with Check while AddToReport still
  // needs the rows.
  outcome_.sizeRow = fastener.sizeRow = sizeRow->second;
  outcome_.materialRow = fastener.materialRow = materialRow->second;
  // Under strict reading, a size or material row with a recorded problem stops the case before its
  // own fields are read.
  if (tables_.strict.enabled) {
    if (const std::string& problem = ProblemOfRow(tables_.strict.sizeRowProblems, sizeRow->second); !problem.empty()) {
      return problem;
    }
    if (const std::string& problem = ProblemOfRow(tables_.strict.materialRowProblems, materialRow->second);
        !problem.empty()) {
      return problem;
    }
  }

  NasaFields& fields = fields_;
  std::string problem = ReadNasaFields(record, reading_, fields);
  // Copied before the problem is looked at, so that a case ending in an error still reports its
  // loosely read fields.
  outcome_.looseFields = fields.looseFields;
  outcome_.firstLooseField = fields.firstLooseField;
  if (!problem.empty()) return problem;
  const auto given = [&fields](NasaColumn column) { return fields.Given(column); };
  // Quotes the field as written, so a message shows the user's own figure and not the value
  // converted to the base unit.
  const auto text = [&](NasaColumn column) { return Quoted(layout.Field(record, Index(column))); };

  if (!given(NasaColumn::Axial)) return "axial is needed";
  if (!given(NasaColumn::Shear)) return "shear is needed";
  fastener.axial = fields[NasaColumn::Axial];
  fastener.shear = fields[NasaColumn::Shear];
  fastener.acceleration = given(NasaColumn::Acceleration) ? fields[NasaColumn::Acceleration] : 1.0;
  if (!given(NasaColumn::Acceleration)) Use(NasaDefault::Acceleration);
  // The limit loads as the calculation forms them (beyond the double
  // range they are an error of the calculation).
  const double axialLimit = fastener.axial * fastener.acceleration;
  const double shearLimit = fastener.shear * fastener.acceleration;
  // Axial may be negative, and only an exact 0 counts as no load. With axial -500 and shear 0 the
  // case goes on, but tension is false, so fs_separation and n_phi are not asked for.
  if (axialLimit == 0.0 && shearLimit == 0.0) return "axial and shear are both 0: there is nothing to check";
  const bool tension = axialLimit > 0.0;
  const bool shear = shearLimit > 0.0;

  const bool preloadsGiven = given(NasaColumn::PreloadMax);
  const bool torquesGiven = given(NasaColumn::TorqueMax);
  // One end of a range says nothing about the other, so half a pair is refused instead of being
  // filled in. The same holds for the torques.
  if (preloadsGiven != given(NasaColumn::PreloadMin)) return "give both preload_max and preload_min, or neither";
  if (torquesGiven != given(NasaColumn::TorqueMin)) return "give both torque_max and torque_min, or neither";
  if (preloadsGiven && torquesGiven) return "give the preloads or the torques, not both";
  // Equal values pass: 10000 and 10000 describe a preload without scatter, while a minimum of
  // 12000 with a maximum of 10000 is refused.
  if (preloadsGiven && fields[NasaColumn::PreloadMin] > fields[NasaColumn::PreloadMax]) {
    return "preload_min " + text(NasaColumn::PreloadMin) + " is above preload_max " + text(NasaColumn::PreloadMax);
  }
  if (torquesGiven && fields[NasaColumn::TorqueMin] > fields[NasaColumn::TorqueMax]) {
    return "torque_min " + text(NasaColumn::TorqueMin) + " is above torque_max " + text(NasaColumn::TorqueMax);
  }
  const bool preloadKnown = preloadsGiven || torquesGiven;

  // Demanded in every case that gets this far, whatever its loads, because these factors have no
  // default.
  for (const NasaColumn factor : {NasaColumn::FittingFactor, NasaColumn::FsUltimate, NasaColumn::FsYield}) {
    if (!given(factor)) return std::string(NameOf(factor)) + " is needed";
  }
  fastener.fittingFactor = fields[NasaColumn::FittingFactor];
  fastener.fsUltimate = fields[NasaColumn::FsUltimate];
  fastener.fsYield = fields[NasaColumn::FsYield];
  // Separation is a question only when a known preload is opposed by tension, so without either
  // the factor may be left out.
  if (preloadKnown && tension) {
    if (!given(NasaColumn::FsSeparation)) return std::string("fs_separation is needed") + kPreloadAndTension;
    fastener.fsSeparation = fields[NasaColumn::FsSeparation];
  }
  // Giving friction is what asks for the slip check, so fs_slip is required with it and ignored
  // without it.
  if (given(NasaColumn::Friction)) {
    if (!given(NasaColumn::FsSlip)) return "fs_slip is needed: friction is given";
    fastener.friction = fields[NasaColumn::Friction];
    fastener.fsSlip = fields[NasaColumn::FsSlip];
  }
  // Needed even when shear_allowable is given: the plane chooses the shear equation and also the
  // exponents in InteractionFactor.
  if (shear && !given(NasaColumn::ShearPlane)) return "shear_plane is needed: shear is above 0";
  fastener.plane = fields.plane;
  const bool shearAllowableGiven = given(NasaColumn::ShearAllowable);
  // At most one of these two flags is true, and neither is when there is no shear or the allowable
  // is given. They decide which further inputs the case must have.
  const bool bodyEquation = shear && !shearAllowableGiven && fastener.plane == ShearPlane::Body;
  const bool threadsEquation = shear && !shearAllowableGiven && fastener.plane == ShearPlane::Threads;
  // Two separate needs for the diameter: Eq. 12 and the preload from torques. If both apply, the
  // message names the torques, since giving shear_allowable would not remove that need.
  if (bodyEquation || torquesGiven) {
    if (given(NasaColumn::Diameter)) {
      fastener.diameter = fields[NasaColumn::Diameter];
    } else if (std::string missing = GeometryDiameter(size, torquesGiven ? kFromTorques : kBodyInShear,
                                                      fastener.diameter);
               !missing.empty()) {
      return missing;
    }
  }
  if (threadsEquation) {
    if (!given(NasaColumn::MinorArea)) return "give minor_area or shear_allowable: threads are in the shear plane";
    fastener.minorArea = fields[NasaColumn::MinorArea];
  }
  // Both equations need the strength. The default is noted only after it is found, and the bit
  // tells which equation was used.
  if (bodyEquation || threadsEquation) {
    if (!given(NasaColumn::ShearStrength)) return "give shear_strength or shear_allowable: shear is above 0";
    fastener.shearStrength = fields[NasaColumn::ShearStrength];
    Use(bodyEquation ? NasaDefault::ShearAllowableBody : NasaDefault::ShearAllowableThreads);
  }
  if (shearAllowableGiven) fastener.shearAllowable = fields[NasaColumn::ShearAllowable];
  // Nothing is computed here when the field is empty: the member keeps its initial value and only
  // the use of Ftu*As is noted.
  if (given(NasaColumn::TensionAllowable)) {
    fastener.tensionAllowable = fields[NasaColumn::TensionAllowable];
  } else {
    Use(NasaDefault::TensionAllowable);
  }

  if (preloadsGiven) {
    fastener.preload = NasaCase::Preload::Given;
    fastener.preloadMax = fields[NasaColumn::PreloadMax];
    fastener.preloadMin = fields[NasaColumn::PreloadMin];
  } else if (torquesGiven) {
    // These two have no default, unlike the five inputs in the table below, so a torque without
    // them ends the case.
    if (!given(NasaColumn::NutFactor)) return std::string("nut_factor is needed") + kFromTorques;
    if (!given(NasaColumn::PreloadVariation)) return std::string("preload_variation is needed") + kFromTorques;
    fastener.preload = NasaCase::Preload::Torques;
    TorquePreload& torques = fastener.torques;
    torques.torqueMax = fields[NasaColumn::TorqueMax];
    torques.torqueMin = fields[NasaColumn::TorqueMin];
    torques.nutFactor = fields[NasaColumn::NutFactor];
    torques.variation = fields[NasaColumn::PreloadVariation];
    // Each input the table gives a default, with the default used noted.
    const struct {
      NasaColumn column;
      NasaDefault used;
      // The member of TorquePreload to fill; a pointer to member lets one loop serve all five
      // inputs.
      double TorquePreload::*value;
      double fallback;
    } defaulted[] = {
        {NasaColumn::Fasteners, NasaDefault::Fasteners, &TorquePreload::fasteners, 1.0},
        {NasaColumn::Relaxation, NasaDefault::Relaxation, &TorquePreload::relaxation, 0.05},
        {NasaColumn::ThermalIncrease, NasaDefault::ThermalIncrease, &TorquePreload::thermalIncrease, 0.0},
        {NasaColumn::ThermalDecrease, NasaDefault::ThermalDecrease, &TorquePreload::thermalDecrease, 0.0},
        {NasaColumn::Creep, NasaDefault::Creep, &TorquePreload::creep, 0.0},
    };
    // With relaxation left empty, for example, torques.relaxation becomes 0.05 and bit 7, the
    // place of NasaDefault::Relaxation, is set.
    for (const auto& input : defaulted) {
      torques.*input.value = given(input.column) ? fields[input.column] : input.fallback;
      if (!given(input.column)) Use(input.used);
    }
    // Handled apart from the loop because it is a bool, read from a word and not from the number
    // array.
    torques.separationCritical = given(NasaColumn::SeparationCritical) ? fields.separationCritical : true;
    if (!given(NasaColumn::SeparationCritical)) Use(NasaDefault::SeparationCritical);
  }
  // Same condition as for fs_separation above: n_phi is asked for only when tension acts on a
  // known preload.
  if (preloadKnown && tension) {
    if (!given(NasaColumn::NPhi)) return std::string("n_phi is needed") + kPreloadAndTension;
    fastener.nPhi = fields[NasaColumn::NPhi];
  }
  return {};
}

// Clears the defaults, loose count and plane first, since Prepare can return before it sets them
// and the previous case's would then show through.
void Nasa5020bMethod::Check(const CsvRecord& record) {
  outcome_.defaults = 0;
  outcome_.looseFields = 0;
  outcome_.plane.reset();
  NasaCase fastener;
  if (std::string problem = Prepare(record, fastener); !problem.empty()) {
    Fail(problem);
    return;
  }
  // An Exception from the calculation, such as a load beyond the double range, becomes this case's
  // error and the run goes on. Exceptions of other types pass through.
  try {
    outcome_.margins = ComputeNasaMargins(fastener, tables_.sizes, tables_.materials);
  } catch (const Exception& error) {
    Fail(error.Message());
    return;
  }
  // The plane is reported only when the calculation produced a shear allowable.
  outcome_.plane = outcome_.margins.shearAllowable ? std::optional<ShearPlane>(fastener.plane) : std::nullopt;
  // A margin of exactly 0 passes: 0.0 gives OK and -0.001 gives FAIL.
  const bool safe = outcome_.margins.lowest >= 0.0;
  outcome_.verdict = safe ? CaseVerdict::Ok : CaseVerdict::Fail;
  outcome_.result = safe ? "OK" : "FAIL";
  // Shifts, then masks, then adds: defaults of binary 101 raise the totals at 0 and 2
  // (acceleration and tension allowable) by one. Error cases have returned by now and are not
  // counted.
  for (std::size_t i = 0; i < kNasaDefaultCount; ++i) defaultsUsed_[i] += outcome_.defaults >> i & 1u;
}

CheckOutcome Nasa5020bMethod::Outcome() const {
  return OutcomeOf(outcome_.verdict, outcome_.result, outcome_.looseFields, outcome_.firstLooseField,
                   outcome_.margins.lowest, MarginColumnName(outcome_.margins.governing));
}

// Both branches must write the same number of fields in the order of kNasaResultColumns, or the
// row no longer lines up with its header.
void Nasa5020bMethod::WriteResults(CsvWriter& writer) const {
  const NasaMargins& margins = outcome_.margins;
  const auto optional = [&writer](const std::optional<double>& value) {
    if (value) {
      writer.Number(*value);
    } else {
      writer.Field({});
    }
  };
  if (outcome_.verdict == CaseVerdict::Error) {
    // Writes 15 empty fields for the 16 result columns; the last one, result, is written below for
    // both branches.
    for (std::size_t i = 0; i + 1 < kNasaResultColumns.size(); ++i) writer.Field({});
  } else {
    writer.Number(margins.area);
    writer.Number(margins.tensionAllowable);
    optional(margins.shearAllowable);
    // An unknown preload is written as three empty fields, so that a placeholder number cannot be
    // taken for a result.
    for (const double preload : {margins.preloadMax, margins.preloadMinSeparation, margins.preloadMinSlip}) {
      optional(margins.preloadKnown ? std::optional<double>(preload) : std::nullopt);
    }
    for (const std::optional<double>& margin : margins.margins) optional(margin);
    writer.Number(margins.lowest);
    writer.Field(MarginColumnName(margins.governing));
  }
  writer.Field(outcome_.result);
}

// Expects the record the column was read from and the layout given to SetLayout.
std::string Nasa5020bMethod::LooseFieldText(const CsvRecord& record, std::size_t column) const {
  return NasaLooseFieldText(record, *reading_.layout, column);
}

// Gives a line such as "Defaults used: acceleration 1 (12 cases), creep 0 (1 case)", in the order
// of NasaDefault, or an empty string without a line break when no default was used.
std::string Nasa5020bMethod::SummaryNotes() const {
  std::string used;
  for (std::size_t i = 0; i < kNasaDefaultCount; ++i) {
    if (defaultsUsed_[i] == 0) continue;
    used += used.empty() ? "Defaults used: " : ", ";
    used += DefaultText(static_cast<NasaDefault>(i), tables_.geometryName) + " (" +
            std::to_string(defaultsUsed_[i]) + (defaultsUsed_[i] == 1 ? " case)" : " cases)");
  }
  return used.empty() ? used : used + "\n";
}

// For an error only the verdict and its text are passed on; the other members keep their initial
// values, because the margins and rows in outcome_ may belong to an earlier case.
void Nasa5020bMethod::AddToReport(const CaseNames& names, ReportCollector& report) const {
  Nasa5020bCase fastener;
  fastener.verdict = outcome_.verdict;
  fastener.result = outcome_.result;
  if (outcome_.verdict != CaseVerdict::Error) {
    const NasaMargins& margins = outcome_.margins;
    fastener.tensionRatio = margins.tensionRatio;
    fastener.shearRatio = margins.shearRatio;
    fastener.plane = outcome_.plane;
    fastener.lowestMargin = margins.lowest;
    fastener.governing = MarginColumnName(margins.governing);
    fastener.sizeRow = outcome_.sizeRow;
    fastener.materialRow = outcome_.materialRow;
    fastener.defaults = outcome_.defaults;
    fastener.defaultTexts = defaultTexts_;
  }
  report.Add(names, fastener);
}

}  // namespace karnwell::loadset
